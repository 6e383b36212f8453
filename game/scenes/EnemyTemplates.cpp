/*
 * Builds the prefabs, spawners and screen widgets for stampedes, guards and the boss chase.
 * Prefabs are made once and kept in a process-wide store; the spawner functions create new scene
 * objects on each call and point them at those shared prefabs. Spawners are returned inactive with
 * their fields filled and their pools preloaded. BuildEnemyDisplay reaches them through the run
 * director, so they must be assigned there first. Contacts go from trigger volumes through small
 * relay components to the guard, worker or spawner that reacts.
 */
#include "game/scenes/EnemyTemplates.h"

#include <array>
#include <deque>

#include "engine/anim/Animator.h"
#include "engine/anim/HeadLook.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pools/Pools.h"
#include "engine/pools/Spawner.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/content/CreatureSounds.h"
#include "game/content/DinoAnimation.h"
#include "game/content/EnemyFigures.h"
#include "game/content/EnemyPoses.h"
#include "game/content/PickupModels.h"
#include "game/content/PropFigures.h"
#include "game/content/PropKit.h"
#include "game/content/UiIcons.h"
#include "game/foundation/GameManager.h"
#include "game/run/BossMovers.h"
#include "game/run/HitRelays.h"
#include "game/run/MyAttractor.h"
#include "game/run/MyBossHelper.h"
#include "game/run/MyPlayerRagdoll.h"
#include "game/run/RunnerContact.h"
#include "game/run/UBossItemsSpawner.h"
#include "game/run/UBossSpawner.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "game/run/UGameplayManager.h"
#include "game/run/UObstacleOnTriggerEnter.h"
#include "game/run/UPlayerController.h"
#include "game/run/UStampedeComponent.h"
#include "game/run/UStampedeSpawner.h"
#include "game/run/UVexalGuards.h"
#include "game/run/VexalWorkerExplosive.h"
#include "game/run/VexalWorkerRagdoll.h"
#include "game/scenes/LevelTemplates.h"
#include "game/scenes/RunnerTemplates.h"
#include "game/world/MyShakeCall.h"
#include "game/world/SceneryCreatures.h"
#include "game/world/SceneryProps.h"

namespace enemy_templates {

using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using prop_figures::DinoKind;
using u_stampede_component::UStampedeComponent;
using u_stampede_spawner::DificultyStruct;
using Type = StampedeSO::StampedeDinoType;

namespace {

constexpr int kEnemyLayer = 8;  // the runner's side probes look for enemies here
constexpr float kLaneZ = 1.3f;  // the runner's lane spacing
// Herds run toward +X, so a negative start puts them behind the runner.
constexpr float kHerdStartX = -32;
constexpr int kDinosCooldown = 3, kAmbarsCooldown = 5;
// Spawn waits and herd speed by difficulty (easy, normal, hard).
const DificultyStruct kRows[3] = {{1.3f, 1.9f, 14}, {1.0f, 1.5f, 16}, {0.75f, 1.2f, 18}};
// Indexed by difficulty. The same counts set the width of an icon row and the interval at which
// its icons are spent, so the two stay in step.
constexpr int kIconsPerRow[3] = {3, 4, 5};

// Owns the prefabs and stampede assets. Deques are used because push_back on a deque leaves
// existing elements where they are, so the pointers handed out stay valid as more are added; a
// vector could move them.
struct Store {
  std::deque<Prefab> prefabs;
  std::deque<StampedeSO> assets;
  const Prefab* Add(Prefab p) {
    prefabs.push_back(std::move(p));
    return &prefabs.back();
  }
  // The asset keeps only a pointer to its prefab, so the prefab must live as long as the store.
  // The callers pass one that Add has just returned.
  const StampedeSO* Asset(Type type, const std::string& id, const Prefab* prefab) {
    assets.push_back({type, id, prefab});
    return &assets.back();
  }
};

Store& TheStore() {
  // Allocated once and not deleted, so no static destructor at exit can pull prefabs away from
  // other statics that still point to them.
  static Store* store = new Store();  // lives for the process, like the templates it hands out
  return *store;
}

SoundSO Sound(const std::string& clip, float volume, float pitch = 1) {
  SoundSO s;
  // A clip that fails to load leaves Clip at its default, while volume and pitch are still set.
  if (auto c = engine::AudioClip::Load(clip)) s.Clip = {c};
  s.Volume = volume;
  s.Pitch = pitch;
  return s;
}

engine::BoxCollider* Volume(GameObject& parent, const std::string& name, Vec3 centre, Vec3 size,
                            int layer = 0) {
  // Each volume gets its own child object, so it can carry its own layer, tag and relay without
  // affecting the figure or the other volumes of the same enemy. A layer of 0 means the child's
  // layer is left as created.
  GameObject* o = prop_kit::Empty(name, &parent.transform());
  if (layer) o->SetLayer(layer);
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->SetCenter(centre);
  box->SetSize(size);
  box->SetTrigger(true);
  return box;
}

template <class Relay>
Relay* RelayOn(engine::BoxCollider* box, const std::string& requiredTag = "") {
  // The relay must sit on the box's own object to receive that volume's trigger events. It is
  // returned so that the caller can attach the reaction.
  auto* relay = box->gameObject().AddComponent<Relay>();
  relay->requiredTag = requiredTag;
  return relay;
}

// A guard's or worker's animation machine on its figure.
engine::Animator* GuardAnimator(GameObject& figure, enemy_poses::GuardMove move) {
  auto* animator = figure.AddComponent<engine::Animator>();
  animator->SetController(enemy_poses::GuardAnimatorController(move));
  return animator;
}

// The runner's hit effect at the attack's contact with a guard.
void ShowRunnerHitEffect() {
  // The runner is looked up at the moment of the hit, because the templates are kept for the whole
  // process and cannot hold a pointer to one runner. With no runner registered, or none with a
  // controller, nothing happens.
  if (GameObject* go = RegisteredRunner())
    if (auto* runner = go->GetComponent<u_player_controller::UPlayerController>())
      runner->ShowHitEffect();
}

// The lane-change moves of a herd member: 0 toward -Z, 1 toward +Z, on its "Mover" child.
void LaneChanges(UStampedeComponent& c, GameObject& mover) {
  // The order of the two values fixes the list index. The tweens move the "Mover" child and start
  // from zero, so the shift of 1.3 is added to wherever the root was spawned and does not disturb
  // its run along X.
  for (float dz : {-kLaneZ, kLaneZ}) {
    auto* t = mover.AddComponent<engine::Tween>();
    t->SetDuration(0.45f);
    t->SetEase(engine::Ease::InOutSine);
    t->AddPosition(Vec3(0), Vec3(0, 0, dz));
    c.array_tweenChangeLine.push_back(t);
  }
}

// A herd member: runs +X (the figure turned round), knocks the runner from behind.
Prefab HerdDino(const std::string& name, DinoKind kind, float scale, float width) {
  // The builder captures by value because it runs later, when an instance is made, long after
  // these parameters are gone. The root carries the run, "Mover" the lane change, "Size" the scale
  // and "Figure" the turn, so none of these movements overwrites another.
  return {name, [=](GameObject& root) {
            GameObject* mover = prop_kit::Empty("Mover", &root.transform());
            GameObject* size = prop_kit::Empty("Size", &mover->transform());  // the random size
            GameObject* figure = prop_figures::BuildDino(kind, prop_figures::DinoColor(kind), scale,
                                                         &size->transform(), "Figure");
            figure->transform().SetLocalEulerAngles({0, 180, 0});
            // Running, each at its own pace and phase, so the herd does not move in step.
            const dino_animation::Animated a =
                dino_animation::AnimateDino(*figure, dino_animation::Start::Run);
            creature_sounds::GiveVoice(*a.events, creature_sounds::Voice::CallsAndSteps);
            figure->AddComponent<MyAnimSpeedMultiplier>();
            figure->AddComponent<MyCycleOffset>();
            auto* c = root.AddComponent<UStampedeComponent>();
            c->dinoGo = size;
            c->isRandomSize = true;
            // One of these factors is applied to the "Size" object. The knock volume below hangs
            // on "Mover" instead, so it stays the same for a small and a large animal.
            c->array_scalesToSelect = {0.9f, 1.0f, 1.1f};
            LaneChanges(*c, *mover);
            // The width stretches the volume along and across the track. The trike's 1.8 gives
            // 2.88 by 1.62, so on the double line at z 0.65 it covers about -0.16 to 1.46, which
            // takes in both the centre lane and the lane at 1.3.
            engine::BoxCollider* box =
                Volume(*mover, "Knock", {0, 0.6f, 0}, {1.6f * width, 1.2f, 0.9f * width});
            box->gameObject().AddComponent<u_obstacle_ontriggerenter::UObstacleOnTriggerEnter>();
          }};
}

// A pickup that rides with the herd.
Prefab HerdPickup(const std::string& name, const Prefab* pickup, bool herdMover) {
  return {name, [=](GameObject& root) {
            // A missing pickup template is tolerated: the instance then has a mover and nothing to
            // show. The flag chooses the mover: the ambar uses the herd's component, the coin the
            // plain running one.
            if (pickup) pickup->build(root);
            if (herdMover)
              root.AddComponent<UStampedeComponent>();
            else
              root.AddComponent<u_stampede_component::StampedeRunningComponent>();
          }};
}

// The motorbike rider: stops the runner unless it attacks; the attack point throws him off.
Prefab MotoGuard() {
  return {
      "Stampede_MotoGuard", [](GameObject& root) {
        GameObject* mover = prop_kit::Empty("Mover", &root.transform());
        // Holds bike and rider together, so the wheelie tween tilts both, while the rider's own
        // fall tween moves him alone.
        GameObject* ride = prop_kit::Empty("Ride", &mover->transform());
        ride->transform().SetLocalEulerAngles({0, 180, 0});
        enemy_figures::BuildMotorbike(&ride->transform());
        GameObject* rider = enemy_figures::BuildCompanyGuard(enemy_figures::GuardKind::Rider,
                                                             &ride->transform(), "Rider");
        rider->transform().SetLocalPosition({0.25f, 0.45f, 0});
        auto* c = root.AddComponent<UStampedeComponent>();
        LaneChanges(*c, *mover);
        auto* g = root.AddComponent<u_stampede_vexal_guard::UStampedeVexalGuard>();
        g->animatorRef = GuardAnimator(*rider, enemy_poses::GuardMove::Ride);
        g->stampedeCompRef = c;
        // The figure must contain a child with this name, because the result of Find is used
        // directly.
        g->rewardGo = &rider->transform().Find("RewardMarker")->gameObject();
        g->despawnerRef = root.AddComponent<engine::Despawner>();
        g->soundHit = Sound("hit", 1);
        g->soundHurt = Sound("hit", 0.8f, 0.8f);
        g->ambarsSpawnPoint = prop_kit::Empty("AmbarsPoint", &mover->transform(), {0, 1.5f, 0});
        g->textSpawnPoint = prop_kit::Empty("TextPoint", &mover->transform(), {0, 2.6f, 0});
        // The fall: the rider tumbles off backward while the bike drops back.
        g->tweenDeathMoto = rider->AddComponent<engine::Tween>();
        g->tweenDeathMoto->SetDuration(0.7f);
        g->tweenDeathMoto->SetEase(engine::Ease::OutQuad);
        g->tweenDeathMoto->AddRotation(Vec3(0), Vec3(0, 0, 80));
        // The start must equal the seat position set above, or the rider would jump when the fall
        // begins. "Ride" is turned by 180 degrees, so growing local X is backward along the track.
        g->tweenDeathMoto->AddPosition({0.25f, 0.45f, 0}, {1.4f, 0.1f, 0});
        g->tweenCaballito = ride->AddComponent<engine::Tween>();
        g->tweenCaballito->SetDuration(0.5f);
        // Both ends repeat the 180 degree turn of "Ride". Without it the bike would swing round to
        // face the other way while its front rises.
        g->tweenCaballito->AddRotation({0, 180, 0}, {0, 180, 25});
        g->colliderHurtBox =
            Volume(*mover, "HurtBox", {0.3f, 0.8f, 0}, {1.2f, 1.6f, 0.8f}, kEnemyLayer);
        RelayOn<Hurtbox>(g->colliderHurtBox)->sendEvent.AddListener([g] { g->KillPlayerStamp(); });
        // The hit box spans x -1.0 to 1.4 and the hurt box -0.3 to 0.9, so the attack volume
        // reaches out beyond the harmful one at both ends. That gives an attack the chance to
        // count before the bike stops the runner.
        g->colliderHitBox =
            Volume(*mover, "HitBox", {0.2f, 1.0f, 0}, {2.4f, 2.0f, 1.2f}, kEnemyLayer);
        g->colliderHitBox->gameObject().AddComponent<EnemyHitHelper>()->stampedeGuardRef = g;
      }};
}

// Display widgets of one level type: hidden when its spawner is switched off with the level,
// shown with it when asked.
class LevelWidgets : public engine::Component {
 public:
  // The widgets live on the canvas, not under this component's object, and may be destroyed before
  // it. They are therefore held by Ref and tested on each use.
  std::vector<engine::Ref<GameObject>> widgets;
  bool showOnEnable = false;
  void OnEnable() override {
    if (showOnEnable) Show(true);
  }
  void OnDisable() override { Show(false); }

 private:
  void Show(bool on) {
    for (auto& w : widgets)
      if (GameObject* o = w.get()) o->SetActive(on);
  }
};

}  // namespace

const Prefab* BatonGuard() {
  // Made on the first call; later calls return the same pointer, which the store owns.
  static const Prefab* guard = TheStore().Add(
      {"Prop_BatonGuard", [](GameObject& root) {
         GameObject* figure = enemy_figures::BuildCompanyGuard(enemy_figures::GuardKind::Baton,
                                                               &root.transform(), "Figure");
         auto* g = root.AddComponent<u_vexal_guard::UVexalGuard>();
         g->anim = GuardAnimator(*figure, enemy_poses::GuardMove::Stand);
         g->rewardGo = &figure->transform().Find("RewardMarker")->gameObject();
         // The figure has to provide "TaserHolder" with a "Lightning" child, since neither lookup
         // is tested.
         engine::Transform* holder = figure->transform().Find("TaserHolder");
         g->transformHolderTaser = &holder->gameObject();
         g->lightingFx = &holder->Find("Lightning")->gameObject();
         // The idle and ready poses of the taser are empty objects on the figure, so they move and
         // fall with it. The ready pose is higher and also turned by 60 degrees.
         g->transformTaserIdle =
             prop_kit::Empty("TaserIdle", &figure->transform(), {-0.1f, 0.85f, 0.4f});
         g->transformTaserReady =
             prop_kit::Empty("TaserReady", &figure->transform(), {-0.35f, 1.35f, 0.3f});
         g->transformTaserReady->transform().SetLocalEulerAngles({0, 0, 60});
         g->clipStop = Sound("whoosh", 0.6f, 1.4f);
         g->clipHit = Sound("hit", 1);
         g->clipHurt = Sound("hit", 0.7f, 0.7f);
         g->ambarSpawnPoint = prop_kit::Empty("AmbarPoint", &root.transform(), {0, 1.4f, 0});
         g->textSpawnPoint = prop_kit::Empty("TextPoint", &root.transform(), {0, 2.6f, 0});
         // The fall: knocked up and over to the side of the track, clear of the runner the
         // rooms carry him past (most of the lift comes in the slow motion's first moment).
         g->tweenToPlay = figure->AddComponent<engine::Tween>();
         g->tweenToPlay->SetDuration(0.6f);
         g->tweenToPlay->SetEase(engine::Ease::OutQuad);
         g->tweenToPlay->AddRotation(Vec3(0), Vec3(85, 0, 0));
         g->tweenToPlay->AddPath({Vec3(0), Vec3(0.3f, 0.9f, 1.3f), Vec3(0.6f, 0, 2.2f)}, true,
                                 true);
         // The attack reaches the hit box before the runner's body reaches the hurt box.
         g->colliderHitBox =
             Volume(root, "HitBox", {-0.35f, 1.0f, 0}, {1.0f, 2.0f, 2.8f}, kEnemyLayer);
         // Only this relay is given a tag; the hurt box and the detector pass none. The effect is
         // shown first and the guard's death follows.
         RelayOn<Hitbox>(g->colliderHitBox, "PlayerHitPoint")->sendEvent.AddListener([g] {
           ShowRunnerHitEffect();
           g->Die();
         });
         g->colliderHurtBox =
             Volume(root, "HurtBox", {0.2f, 1.0f, 0}, {0.5f, 2.0f, 2.8f}, kEnemyLayer);
         RelayOn<Hurtbox>(g->colliderHurtBox)->sendEvent.AddListener([g] { g->KillPlayer(); });
         // Spans x -5 to -3, well ahead of both contact boxes, so the guard is told of the runner
         // before any contact can happen.
         engine::BoxCollider* detector = Volume(root, "Detector", {-4, 1, 0}, {2, 2, 3});
         RelayOn<Hurtbox>(detector)->sendEvent.AddListener([g] { g->OnEnemyDetected(); });
       }});
  return guard;
}

u_stampede_spawner::UStampedeSpawner* BuildStampedeSpawner(engine::Transform* parent) {
  Store& s = TheStore();
  static bool built = false;
  static std::vector<const StampedeSO*> defaults, unlocked, ambars, coins;
  static std::array<const StampedeSO*, 3> locked{};
  // The assets are built once and reused whenever a new spawner is made, so repeated calls do not
  // grow the store or create second prefabs for the same animal.
  if (!built) {
    built = true;
    const level_templates::WorldTemplates& w = level_templates::BuildWorldTemplates();
    defaults = {s.Asset(Type::SoloOrMultiOneLine, "galli",
                        s.Add(HerdDino("Stampede_Galli", DinoKind::Galli, 1.4f, 1)))};
    unlocked = {s.Asset(Type::MultiOrSoloChengeLine, "para",
                        s.Add(HerdDino("Stampede_Para", DinoKind::Para, 1.0f, 1))),
                s.Asset(Type::SoloOneLine, "moto", s.Add(MotoGuard()))};
    locked = {s.Asset(Type::SoloDoubleLine, "trike",
                      s.Add(HerdDino("Stampede_Trike", DinoKind::Trike, 1.1f, 1.8f))),
              s.Asset(Type::SoloOneLine, "dilo",
                      s.Add(HerdDino("Stampede_Dilo", DinoKind::Dilo, 1.1f, 1))),
              s.Asset(Type::MultiOrSoloChengeLine, "raptor",
                      s.Add(HerdDino("Stampede_Raptor", DinoKind::Raptor, 1.2f, 1)))};
    ambars = {
        s.Asset(Type::SoloOneLine, "ambar", s.Add(HerdPickup("Stampede_Ambar", w.ambar, true)))};
    coins = {s.Asset(Type::SoloOneLine, "coin", s.Add(HerdPickup("Stampede_Coin", w.coin, false)))};
  }
  GameObject* go = GameObject::Create("StampedeEnemySpawner", parent);
  // Switched off before the component is added, so the spawner cannot be enabled with half of its
  // fields set. Nothing in this function switches it on again; that is left to the caller.
  go->SetActive(false);
  auto* sp = go->AddComponent<u_stampede_spawner::UStampedeSpawner>();
  for (int i = 0; i < 3; ++i)
    sp->array_dificultyLevels[i] = kRows[i];
  sp->array_dinosGalliType = defaults;
  sp->array_specialDinosUnlockedSo = unlocked;
  sp->array_specialDinosLockedSo = locked;
  // Three zone ids beside the three locked animals above. The dilo is second in both lists, so
  // keep the two orders in step.
  sp->array_qz1_specialDinosZones = {"qz1_brachi", "qz1_dilo", "qz1_velo"};
  sp->array_ambarsGo = ambars;
  sp->array_coinsGo = coins;
  sp->array_linesRefNormal = {Vec3(kHerdStartX, 0, -kLaneZ), Vec3(kHerdStartX, 0, 0),
                              Vec3(kHerdStartX, 0, kLaneZ)};
  // Halfway between neighbouring lanes, at z -0.65 and 0.65, for animals that take up two lanes at
  // once.
  sp->array_linesRefDouble = {Vec3(kHerdStartX, 0, -kLaneZ / 2), Vec3(kHerdStartX, 0, kLaneZ / 2)};
  sp->dinosCooldown = kDinosCooldown;
  sp->ambarsCooldown = kAmbarsCooldown;
  // Enough parked herd for a level, so spawning builds nothing while it runs.
  engine::Pool& pool = engine::Pools::Get(u_stampede_spawner::kPoolStampedeObstacles);
  // With the calls below this asks for 40 + 2 * 8 + 3 * 8 + 6 + 16 = 102 instances. A new kind of
  // animal needs its own Preload, or its first spawn would have to build it during the run.
  pool.Preload(*defaults[0]->runnerToSpawn, 40);
  for (const StampedeSO* so : unlocked)
    pool.Preload(*so->runnerToSpawn, 8);
  for (const StampedeSO* so : locked)
    pool.Preload(*so->runnerToSpawn, 8);
  pool.Preload(*ambars[0]->runnerToSpawn, 6);
  pool.Preload(*coins[0]->runnerToSpawn, 16);
  return sp;
}

void BuildEnemyDisplay(u_gameplay_manager::UGameplayManager& d, GameObject& canvasGameplay,
                       GameObject& camera) {
  using namespace engine::ui;
  const Vec4 danger(0.95f, 0.3f, 0.15f, 1);
  // The stampede's danger icons: one row per difficulty under the level path, spent over the
  // level; only the row of the level's difficulty shows.
  auto* sp = d.stampedeSpawner;
  std::array<GameObject*, 3> rows{};
  for (int r = 0; r < 3; ++r) {
    rows[r] = Rect("StampedeIcons" + std::to_string(r + 1), &canvasGameplay, {0.5f, 1}, {0, -92},
                   {kIconsPerRow[r] * 46.0f, 40});
    std::vector<engine::Image*>& icons = r == 0   ? sp->array_iconsUiLvl_1
                                         : r == 1 ? sp->array_iconsUiLvl_2
                                                  : sp->array_iconsUiLvl_3;
    for (int i = 0; i < kIconsPerRow[r]; ++i) {
      // Icons stand 46 apart, with half of that before the first: in a row of three, 138 wide, the
      // offsets are 23, 69 and 115.
      GameObject* icon =
          Rect("Danger" + std::to_string(i), rows[r], {0, 0.5f}, {23 + 46.0f * i, 0}, {36, 36});
      icons.push_back(ImageOn(icon, danger));
      // A dinosaur head drawn in the warning sign: snout and eye.
      ImageOn(Rect("Snout", icon, {0.5f, 0.5f}, {2, -2}, {24, 12}), Vec4(0.2f, 0.1f, 0.05f, 1));
      ImageOn(Rect("Eye", icon, {0.5f, 0.5f}, {6, 8}, {6, 6}), Vec4(1, 1, 0.8f, 1));
    }
    rows[r]->SetActive(false);
  }
  if (sp) {
    // Read once and captured by value, so a later change to the director's durations does not
    // alter the pace of the icons.
    const float level = d.array_dificultyDuration[1];
    sp->onSpawningStarted.AddListener([sp, rows, level] {
      for (int r = 0; r < 3; ++r)
        rows[r]->SetActive(r == sp->stampedeDificultyLevel);
      // A zero counter means no icon has been spent yet, so the icons of all three rows get their
      // full colour back. If spawning starts again partway through, the counter is not zero and
      // the spent icons stay as they are. The colour repeats the value of "danger" above; change
      // both together.
      if (sp->auto_disabledIconsCounter == 0) {
        const std::vector<engine::Image*>* row[3] = {
            &sp->array_iconsUiLvl_1, &sp->array_iconsUiLvl_2, &sp->array_iconsUiLvl_3};
        for (auto* row_ : row)
          for (engine::Image* icon : *row_)
            icon->color = Vec4(0.95f, 0.3f, 0.15f, 1);
      }
      const int n = kIconsPerRow[sp->stampedeDificultyLevel];
      // Dividing by one more than the icon count spends the last icon before the level ends. With
      // a duration of 60 and three icons the period is 15, so they go at 15, 30 and 45.
      const float period = level / static_cast<float>(n + 1);
      // Spawning can start more than once. Without the cancel, a timer from an earlier start might
      // run beside the new one and spend icons too fast.
      sp->CancelCalls("SpendIcon");
      sp->CallRepeating("SpendIcon", period, period, [sp] { sp->DisableStampedeUiIcon(); });
    });
    // Used only to hide the rows with the spawner. showOnEnable stays false because the listener
    // above decides which single row appears; showing them all would stack three rows in one
    // place.
    auto* hider = sp->gameObject().AddComponent<LevelWidgets>();
    for (GameObject* row : rows)
      hider->widgets.emplace_back(row);
  }

  // The boss's life bar with its name, shown through the boss level.
  if (auto* boss = d.bossSpawner) {
    // Under the run's message slot (the level banner), which shows as the boss comes in.
    GameObject* bar = Rect("BossLife", &canvasGameplay, {0.5f, 1}, {0, -196}, {380, 30});
    ImageOn(bar, Vec4(0.1f, 0.08f, 0.08f, 0.85f));
    // Smaller than the bar by 4 at each end and 2 above and below, which leaves the dark back
    // visible as a frame.
    GameObject* fillGo = Rect("Fill", bar, {0.5f, 0.5f}, {0, 0}, {372, 26});
    boss->bossLifeFillbar = ImageOn(fillGo, Vec4(0.85f, 0.15f, 0.12f, 1));
    boss->bossLifeFillbar->type = engine::Image::Type::Filled;
    boss->bossLifeFillbar->fillMethod = engine::Image::FillMethod::Horizontal;
    // The boss's name ends just left of the bar, whatever its length.
    boss->textDinoBossName = Label("BossName", bar, {0, 0.5f}, {-12, 0}, {160, 34}, "Rex", 28,
                                   engine::TextAnchor::MiddleRight);
    // With the pivot on the text's right edge, the offset of -12 is the gap between the end of the
    // name and the bar.
    boss->textDinoBossName->GetComponent<engine::RectTransform>()->pivot = {1, 0.5f};
    bar->SetActive(false);
    auto* widgets = boss->gameObject().AddComponent<LevelWidgets>();
    widgets->widgets.emplace_back(bar);
    // There is a single bar and no choice between rows, so it can come on together with the
    // spawner.
    widgets->showOnEnable = true;

    // The items' danger icons over the lanes they threaten: left, centre, right.
    if (auto* items =
            boss->gameObject().GetComponentInChildren<u_boss_items_spawner::UBossItemsSpawner>(
                true)) {
      // Index 0 is left, 1 centre and 2 right, at -140, 0 and 140. Left is the +Z side, so this
      // order runs opposite to the lane lists, which begin at -Z.
      GameObject* row = Rect("BossDangerIcons", &canvasGameplay, {0.5f, 1}, {0, -238}, {420, 84});
      for (int i = 0; i < 3; ++i) {
        GameObject* icon = Rect(i == 0   ? "DangerLeft"
                                : i == 1 ? "DangerCentre"
                                         : "DangerRight",
                                row, {0.5f, 0.5f}, {(i - 1) * 140.0f, 0}, {78, 70});
        ImageOn(icon, Vec4(1))->sprite = ui_icons::Icon("danger");
        icon->SetActive(false);
        items->array_dangerIcons[i] = icon;
      }
    }
  }

  // The guards' reward: an ambar flash and the bonus text over the defeated guard, and a
  // burst of ambars or coins there in the world.
  GameObject* reward = Rect("RewardEffect", &canvasGameplay, {0.5f, 0.5f}, {0, 0}, {160, 60});
  ImageOn(Rect("Ambar", reward, {0, 0.5f}, {20, 0}, {30, 30}), Vec4(1))->sprite =
      ui_icons::Icon("ambar");
  d.bonusText = Label("BonusText", reward, {0, 0.5f}, {100, 0}, {120, 50}, "", 34);
  auto* pop = reward->AddComponent<engine::Tween>();
  pop->SetDuration(1.0f);
  pop->AddScale(Vec3(0.6f), Vec3(1.1f));
  // The end of the pop hides the reward again, so one PlayForward is a complete showing.
  pop->onArrived.AddListener([reward] { reward->SetActive(false); });
  reward->SetActive(false);

  GameObject* burstGo = GameObject::Create("RewardBurst");
  // Makes a system that stays silent by itself: it does not play on enable, its rate is zero and
  // no bursts are set. Its user has to ask for the particles, unlike with burstOf further down,
  // which sets a burst of its own.
  auto burst = [&](const std::string& name, Color c) {
    GameObject* o = prop_kit::Empty(name, &burstGo->transform());
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->playOnEnable = false;
    ps->loop = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->startColor = c;
    ps->startLifetime = {0.5f, 0.9f};
    ps->startSpeed = {2.5f, 5.0f};
    ps->startSize = {0.15f, 0.25f};
    ps->shape = engine::ParticleSystem::Shape::Sphere;
    return ps;
  };
  d.ps_ambars = burst("Ambars", Color(1, 0.6f, 0.1f));
  d.ps_coins = burst("Coins", Color(1, 0.85f, 0.2f));
  GameObject* star = prop_kit::Part(engine::PrimitiveType::Sphere, "BonusText3D",
                                    Color(1, 0.9f, 0.3f), nullptr, Vec3(0), Vec3(0.3f));
  star->SetActive(false);
  d.bonusText3D = star;
  // A second listener on the same tween, so the star in the world and the reward on the canvas
  // disappear together.
  pop->onArrived.AddListener([star] { star->SetActive(false); });

  GameObject* attractorGo = GameObject::Create("RewardAttractor");
  auto* attractor = attractorGo->AddComponent<MyAttractor>();
  attractor->screenOffset = Vec3(0, 0.5f, 0);
  attractor->parent = canvasGameplay.GetComponent<engine::RectTransform>();
  attractor->cam = camera.GetComponent<engine::Camera>();
  attractor->psToMove = reward->GetComponent<engine::RectTransform>();
  attractor->managerRef = &d;
  // Runs when the attractor has found the place. The burst object is moved there first, then the
  // reward is shown, and only then is its tween played, so the tween acts on an active object.
  attractor->onPlaced.AddListener([burstGo, reward, pop](const Vec3& at) {
    burstGo->transform().SetPosition(at);
    reward->SetActive(true);
    pop->PlayForward();
  });
  d.myAttractorRef = attractor;
}

}  // namespace enemy_templates

// ---- Boss level ---------------------------------------------------------------------------------

namespace enemy_templates {
namespace {

using u_boss_spawner::BossDificultyStruct;
// From easy to hard the waits shrink and the speed grows, from 1.4 to 2.0 at speed 11 up to 0.9 to
// 1.4 at speed 14.
const BossDificultyStruct kBossRows[3] = {{1.4f, 2.0f, 11}, {1.1f, 1.7f, 12.5f}, {0.9f, 1.4f, 14}};
constexpr float kBossSpawnX = 40;  // lane spawns come from ahead
constexpr float kBossX = -11;      // the boss runs behind the runner, beside the lanes
constexpr int kThrownLayer = 9;    // bodies the boss throws: they never touch the runner
constexpr const char* kPoolBossRoadside = "PoolBossRoadside";
constexpr const char* kPoolHangingWorkers = "PoolHangingWorkers";

void OnThrownLayer(GameObject& body) {
  // The rule between the two layers is global, so repeating it for another body changes nothing.
  // Setting it here ties it to the layer change, so a body put on this layer by this function
  // cannot push the runner.
  body.SetLayer(kThrownLayer);
  engine::Physics::IgnoreLayerCollision(kThrownLayer, runner_template::kRunnerLayer);
}

engine::ParticleSystem* burstOf(GameObject& at, const Color& color) {
  auto* ps = at.AddComponent<engine::ParticleSystem>();
  ps->playOnEnable = false;
  ps->loop = false;
  ps->duration = 0.4f;
  ps->rateOverTime = 0;
  // One burst of 24 particles at time zero. With no steady rate and no play on enable, the system
  // waits until its owner plays it and then fires once.
  ps->SetBursts({{0, 24}});
  ps->startColor = color;
  ps->startLifetime = {0.3f, 0.7f};
  ps->startSpeed = {3, 6};
  ps->startSize = {0.25f, 0.5f};
  ps->shape = engine::ParticleSystem::Shape::Sphere;
  return ps;
}

// A mover for a lane spawn: comes at the runner at the row's speed.
BossMoverComponent* LaneMover(GameObject& root) {
  return root.AddComponent<BossMoverComponent>();
}

// What the boss smashes: the piece flies off in splinters and the boss loses a life step.
void Breakable(GameObject& root, GameObject& piece, const Color& splinters) {
  engine::BoxCollider* breakBox = Volume(root, "BreakVolume", {0, 0.6f, 0}, {0.6f, 1.2f, 1.6f});
  auto* fence = breakBox->gameObject().AddComponent<BossFence>();
  // The tween sits on the piece, not on the root, so the wreck tips over and drops back 1.5 while
  // the root keeps moving with the lane.
  fence->tweenBrake = piece.AddComponent<engine::Tween>();
  fence->tweenBrake->SetDuration(0.5f);
  fence->tweenBrake->AddRotation(Vec3(0), Vec3(0, 0, 80));
  fence->tweenBrake->AddPosition(Vec3(0), Vec3(-1.5f, 0, 0));
  fence->breakFx = prop_kit::Part(engine::PrimitiveType::Sphere, "Splinters", splinters,
                                  &root.transform(), {0, 0.8f, 0}, Vec3(0.9f));
  fence->treeHitSo = Sound("hit", 0.9f, 0.7f);
  // The boss spawner is looked up when the piece breaks, since the prefab is shared and outlives a
  // run. The game manager, the director and the spawner are each tested, and if one is missing the
  // piece still breaks without costing the boss any life.
  fence->onBroken.AddListener([] {
    GameManager* gm = GameManager::instance.get();
    GameObject* dgo = gm ? gm->auto_gameplayManagerGO.get() : nullptr;
    auto* d = dgo ? dgo->GetComponent<u_gameplay_manager::UGameplayManager>() : nullptr;
    if (d && d->bossSpawner) d->bossSpawner->RestBossLife();
  });
}

// A barricade the boss breaks: each break takes a step off its life bar.
Prefab Barricade() {
  return {
      "Boss_Barricade", [](GameObject& root) {
        LaneMover(root);
        // The posts and planks share this parent, so one tween can tip the whole barricade while
        // the knock and break volumes stay upright on the root.
        GameObject* planks = prop_kit::Empty("Planks", &root.transform());
        const Color wood(0.55f, 0.35f, 0.18f), stripe(0.9f, 0.8f, 0.2f);
        for (float z : {-0.55f, 0.55f})
          prop_kit::Part(engine::PrimitiveType::Box, "Post", wood, &planks->transform(),
                         {0, 0.6f, z}, {0.18f, 1.2f, 0.18f});
        for (float y : {0.45f, 0.95f})
          prop_kit::Part(engine::PrimitiveType::Box, "Plank", stripe, &planks->transform(),
                         {0, y, 0}, {0.1f, 0.22f, 1.5f});
        // Narrower than the planks, 1.2 against 1.5 across the track, so it ends 0.6 from the
        // middle and does not reach the centre of a neighbouring lane 1.3 away.
        engine::BoxCollider* knock = Volume(root, "Knock", {0, 0.6f, 0}, {0.5f, 1.2f, 1.2f});
        auto* ob =
            knock->gameObject().AddComponent<u_obstacle_ontriggerenter::UObstacleOnTriggerEnter>();
        ob->knockbackType = "front";
        ob->helpType = "jump";
        Breakable(root, *planks, Color(0.75f, 0.55f, 0.3f));
      }};
}

Prefab BossRock() {
  return {
      "Boss_Rock", [](GameObject& root) {
        LaneMover(root);
        GameObject* rock =
            prop_kit::Part(engine::PrimitiveType::Sphere, "Rock", Color(0.45f, 0.43f, 0.4f),
                           &root.transform(), {0, 0.4f, 0}, {0.9f, 0.8f, 1.0f});
        Breakable(root, *rock, Color(0.5f, 0.48f, 0.45f));
        engine::BoxCollider* knock = Volume(root, "Knock", {0, 0.4f, 0}, {0.7f, 0.8f, 0.9f});
        auto* ob =
            knock->gameObject().AddComponent<u_obstacle_ontriggerenter::UObstacleOnTriggerEnter>();
        ob->knockbackType = "front";
        ob->helpType = "jump";
      }};
}

// A boss-level guard running at the runner; the boss throws him as one body.
Prefab BossGuard() {
  return {"Boss_Guard", [](GameObject& root) {
            GameObject* figure = enemy_figures::BuildCompanyGuard(enemy_figures::GuardKind::Runner,
                                                                  &root.transform(), "Figure");
            auto* g = root.AddComponent<u_boss_vexal_guard::UBossVexalGuard>();
            g->anim = GuardAnimator(*figure, enemy_poses::GuardMove::Run);
            g->rewardGo = &figure->transform().Find("RewardMarker")->gameObject();
            g->textPointsGo =
                prop_kit::Part(engine::PrimitiveType::Sphere, "Points", Color(1, 0.85f, 0.2f),
                               &root.transform(), {0, 2.4f, 0}, Vec3(0.3f));
            OnThrownLayer(*figure);
            auto* body = figure->AddComponent<engine::Rigidbody>();
            body->SetMass(60);
            // A kinematic body is not moved by forces, so the guard keeps to his run. A throw has
            // to release the body before the push can have any effect.
            body->SetKinematic(true);
            auto* solid = figure->AddComponent<engine::BoxCollider>();
            solid->SetCenter({0, 0.9f, 0});
            solid->SetSize({0.4f, 1.8f, 0.6f});
            // The list holds one body, so the guard flies as one stiff piece and there are no
            // joints to put back when he is reused.
            g->array_ragdollRb = {body};
            // Back at the standing pose for every spawn.
            g->tweenDieFront = figure->AddComponent<engine::Tween>();
            g->tweenDieFront->AddPosition(Vec3(0), Vec3(0));
            g->tweenDieFront->AddRotation(Vec3(0), Vec3(0));
            g->hitForceUp = g->hitForceFront = 700;
            g->hitPositionUp = prop_kit::Empty("HitUp", &root.transform(), {0, 1.8f, 0});
            // Only the direction of this point matters beside its height: a yaw of 90 aims along
            // +X and a pitch of -70 tips that steeply upward. The front point below, with a pitch
            // of -35, gives a flatter throw.
            g->hitPositionUp->transform().SetLocalEulerAngles({-70, 90, 0});
            g->hitPositionFront = prop_kit::Empty("HitFront", &root.transform(), {0, 1.0f, 0});
            g->hitPositionFront->transform().SetLocalEulerAngles({-35, 90, 0});
            g->ambarsSpawnPoint = prop_kit::Empty("AmbarsPoint", &root.transform(), {0, 1.4f, 0});
            g->soundSoHit = Sound("hit", 1);
            g->soundSoHurt = Sound("hit", 0.7f, 0.7f);
            g->soundSoDieBoss = Sound("hit", 1, 0.6f);
            // Negative because the guards start ahead and come back toward the runner. The hurt
            // speed is greater, so a struck guard is carried past faster than a running one.
            g->runVelocityX = -11;
            g->hurtVelocityX = -13;
            // Reaches 0.35 further toward -X than its own centre line and begins at -0.85, ahead
            // of the stopping volume at -0.05, so an attack gets in first. It is 1.0 across, so a
            // runner in the next lane can pass him.
            g->colliderHitDetector =
                Volume(root, "HitBox", {-0.35f, 1.0f, 0}, {1.0f, 2.0f, 1.0f}, kEnemyLayer);
            RelayOn<Hitbox>(g->colliderHitDetector, "PlayerHitPoint")->sendEvent.AddListener([g] {
              ShowRunnerHitEffect();
              g->HitByPlayer();
            });
            engine::BoxCollider* stop =
                Volume(root, "PlayerDieDetector", {0.2f, 1.0f, 0}, {0.5f, 2.0f, 0.8f}, kEnemyLayer);
            g->playerDieDetectorGo = &stop->gameObject();
            // Needs nothing from the guard: the runner registered at that moment is knocked
            // directly, and without one the contact is ignored.
            RelayOn<Hurtbox>(stop)->sendEvent.AddListener([] {
              if (engine::GameObject* runner = RegisteredRunner())
                RunnerContact::KnockBack(*runner, "front", "hit");
            });
            // Left off the enemy layer, unlike the two volumes above, because it is meant for the
            // boss and the runner's side probes have no business with it.
            g->colliderDieByBoss = Volume(root, "BossVolume", {0, 1, 0}, {0.8f, 2, 0.8f});
            g->colliderDieByBoss->gameObject()
                .AddComponent<u_boss_vexal_guard::OnTriggerEnterBoss>()
                ->bossVexalRef = g;
          }};
}

// The explosive worker: helmet, overalls and a barrel on his back.
Prefab ExplosiveWorker() {
  return {"Boss_ExplosiveWorker", [](GameObject& root) {
            auto* mover = LaneMover(root);
            auto* w = root.AddComponent<VexalWorkerExplosive>();
            w->bossMoverRef = mover;
            // The link goes both ways: the worker holds his mover, and the mover holds the worker
            // as an optional script. Both have to be set for the pair to work together.
            mover->optionalWorkerScript = w;
            GameObject* figure = enemy_figures::BuildCompanyGuard(enemy_figures::GuardKind::Runner,
                                                                  &root.transform(), "Worker");
            // The guard figure is reused for the worker, so its reward marker is switched off.
            figure->transform().Find("RewardMarker")->gameObject().SetActive(false);
            figure->AddComponent<VexalWorkerFaceChange>()->array_headsGo =
                enemy_figures::AddWorkerFaces(*figure);
            w->animRef = GuardAnimator(*figure, enemy_poses::GuardMove::Run);
            w->workerMeshGo = figure;
            OnThrownLayer(*figure);
            auto* body = figure->AddComponent<engine::Rigidbody>();
            body->SetMass(60);
            auto* solid = figure->AddComponent<engine::BoxCollider>();
            solid->SetCenter({0, 0.9f, 0});
            solid->SetSize({0.4f, 1.8f, 0.6f});
            figure->AddComponent<ResetRigidbodies>();  // a reused worker starts at rest
            auto* ragdoll = figure->AddComponent<MyPlayerRagdoll>();
            // One body and one collider make up this ragdoll, so the worker tumbles as a single
            // piece. Both lists describe the same figure and should be changed together.
            ragdoll->ragdollRigidbodies = {body};
            ragdoll->ragdollColliders = {solid};
            ragdoll->ragdollTimeToDisable = 3;
            ragdoll->animRef = w->animRef;
            w->ragdollRef = ragdoll;

            GameObject* barrel =
                prop_kit::Part(engine::PrimitiveType::Cylinder, "Barrel", Color(0.8f, 0.15f, 0.1f),
                               &root.transform(), {0.35f, 1.1f, 0}, {0.45f, 0.35f, 0.45f});
            w->barrelGo = barrel;
            // The worker has two barrels: the one on his back, and this hidden copy that can fly.
            // They share position, size and colour, so swapping one for the other does not show.
            // Change the two together.
            GameObject* flying = prop_kit::Empty("BarrelThrown", &root.transform());
            auto* barrelScript = flying->AddComponent<WorkerExplosionBarrel>();
            barrelScript->barrelGo =
                prop_kit::Part(engine::PrimitiveType::Cylinder, "Barrel", Color(0.8f, 0.15f, 0.1f),
                               &flying->transform(), {0.35f, 1.1f, 0}, {0.45f, 0.35f, 0.45f});
            barrelScript->barrelGo->SetActive(false);
            // Repeats the position the copy is built at, so a reused worker can have his barrel
            // put back after it has flown off.
            barrelScript->barrelGoStartPos = {0.35f, 1.1f, 0};
            OnThrownLayer(*barrelScript->barrelGo);
            barrelScript->barrelRb = barrelScript->barrelGo->AddComponent<engine::Rigidbody>();
            barrelScript->barrelRb->SetKinematic(true);
            barrelScript->barrelTorque = {{0, 0, 8}, {5, 0, 5}};
            GameObject* blast = prop_kit::Empty("BarrelBlast", &flying->transform());
            barrelScript->explosionGo = burstOf(*blast, Color(1, 0.5f, 0.1f));
            barrelScript->explosionSound = Sound("hit", 1, 0.5f);
            w->barrelScriptRef = barrelScript;
            w->explosionBarrelGo = flying;

            GameObject* helmetHolder = prop_kit::Empty("HelmetBlast", &root.transform());
            auto* helmet = helmetHolder->AddComponent<WorkerExplosionHelmet>();
            // Starts hidden in nothing but physics: the helmet is visible from the beginning, and
            // its body stays kinematic until it is thrown. The start position below repeats the
            // place given here and must follow it.
            helmet->helmetGo =
                prop_kit::Part(engine::PrimitiveType::Sphere, "Helmet", Color(0.95f, 0.95f, 0.9f),
                               &helmetHolder->transform(), {0, 1.65f, 0}, {0.36f, 0.26f, 0.36f});
            helmet->helmetStartPos = {0, 1.65f, 0};
            OnThrownLayer(*helmet->helmetGo);
            helmet->helmetRb = helmet->helmetGo->AddComponent<engine::Rigidbody>();
            helmet->helmetRb->SetKinematic(true);
            helmet->helmetForce = {0, 4, 0};
            helmet->helmetTorque = {{3, 0, 2}, {0, 2, 3}};
            helmet->explosionGo = burstOf(*helmetHolder, Color(1, 0.7f, 0.2f));
            helmet->explosionSound = Sound("hit", 1, 0.5f);
            w->helmetScriptRef = helmet;
            w->explosionHelmetGo = helmetHolder;

            for (auto* list : {&w->array_transformGoUp, &w->array_transformGoFront,
                               &w->array_transformGoLeft, &w->array_transformGoRight})
              for (int i = 0; i < 2; ++i) {
                // Eight points in all, two for each of the four directions. They share one
                // position and differ only in how they are turned.
                GameObject* p = prop_kit::Empty("HitPoint", &root.transform(), {0, 1.0f, 0});
                // Left turns to yaw 0, along +Z, right to 180, along -Z, and both up and front to
                // 90, along +X. Up then differs from front by its steeper pitch, -70 against -30.
                const float yaw = list == &w->array_transformGoLeft    ? 0
                                  : list == &w->array_transformGoRight ? 180
                                                                       : 90;
                const float pitch = list == &w->array_transformGoUp ? -70.0f : -30.0f;
                p->transform().SetLocalEulerAngles({pitch, yaw, 0});
                list->push_back(p);
              }
            w->deathSoundSo = Sound("hit", 1, 0.8f);
            w->colliderHitBox = Volume(root, "HitBox", {0, 1, 0}, {0.6f, 2, 0.8f}, kEnemyLayer);
            RelayOn<Hurtbox>(static_cast<engine::BoxCollider*>(w->colliderHitBox))
                ->sendEvent.AddListener([w] {
                  // The reaction comes first and the timed despawn after it, so the worker stays
                  // in the scene long enough for the reaction to be seen.
                  w->OnGetHitByPlayer();
                  w->TimedDespawn();
                });
            w->colliderHurtBoxBoss = Volume(root, "BossVolume", {0, 1, 0}, {0.8f, 2, 0.9f});
            // The boss contact has its own component with a pointer back to the worker, since a
            // contact with the boss is handled apart from the runner's hit above.
            w->colliderHurtBoxBoss->gameObject().AddComponent<HurtboxEnemyBoss>()->workerExplosive =
                w;
          }};
}

// ---- The items spawner's items --------------------------------------------------------------
// Normal items: the company's clutter by the track, left (+Z, as the camera sees it) or right (-Z)
// of the lanes, riding with the ground. Special items: a tree at the track's edge that falls across
// its side lane and the centre lane as it comes; the danger icons show where.

constexpr float kItemsSideZ = 2.7f;  // just outside the outer lanes
constexpr float kItemsInterval = 1.4f;

Prefab RoadsideItem(const std::string& name, bool left, int kind) {
  return {name, [=](GameObject& root) {
            root.AddComponent<BossRunningComponent>();
            // The side is part of the prefab: the root stays on the middle line and this child is
            // shifted by 2.7 to either side. The spawner can therefore place all items at the same
            // point. No knock volume is attached, so the clutter is only for show.
            GameObject* at = prop_kit::Empty("Clutter", &root.transform(),
                                             {0, 0, left ? kItemsSideZ : -kItemsSideZ});
            const Color wood(0.6f, 0.42f, 0.22f), orange(0.95f, 0.45f, 0.1f),
                white(0.95f, 0.95f, 0.92f), steel(0.35f, 0.4f, 0.45f), yellow(0.95f, 0.82f, 0.15f);
            switch (kind) {
              case 0:  // stacked crates
                prop_kit::Part(engine::PrimitiveType::Box, "Crate", wood, &at->transform(),
                               {0, 0.35f, 0}, Vec3(0.7f), {0, 15, 0});
                prop_kit::Part(engine::PrimitiveType::Box, "Crate", wood, &at->transform(),
                               {0.1f, 0.95f, 0.05f}, Vec3(0.5f), {0, -10, 0});
                break;
              case 1:  // traffic cones
                for (float x : {-0.6f, 0.0f, 0.6f}) {
                  prop_kit::Part(engine::PrimitiveType::Cone, "Cone", orange, &at->transform(),
                                 {x, 0.3f, 0}, {0.3f, 0.6f, 0.3f});
                  prop_kit::Part(engine::PrimitiveType::Cylinder, "Stripe", white, &at->transform(),
                                 {x, 0.3f, 0}, {0.22f, 0.06f, 0.22f});
                }
                break;
              // Takes kind 2 and any other value, so an unknown kind still gives a visible item.
              default:  // oil drums with a warning sign
                for (float x : {-0.3f, 0.3f})
                  prop_kit::Part(engine::PrimitiveType::Cylinder, "Drum", steel, &at->transform(),
                                 {x, 0.4f, 0}, {0.5f, 0.4f, 0.5f});
                prop_kit::Part(engine::PrimitiveType::Box, "Sign", yellow, &at->transform(),
                               {0, 1.05f, 0}, {0.05f, 0.45f, 0.45f}, {45, 0, 0});
                break;
            }
          }};
}

Prefab FallingTree(const std::string& name, bool left) {
  return {
      name, [=](GameObject& root) {
        root.AddComponent<BossRunningComponent>();
        const float side = left ? kItemsSideZ : -kItemsSideZ;
        // The pivot sits on top of the stump, at 0.3, so the trunk turns about its foot and the
        // stump stays standing.
        GameObject* pivot = prop_kit::Empty("Tree", &root.transform(), {0, 0.3f, side});
        const Color bark(0.42f, 0.28f, 0.16f), leaves(0.2f, 0.5f, 0.18f);
        // Upright along +Y; lying, it reaches over its side lane to the centre lane's far edge.
        prop_kit::Part(engine::PrimitiveType::Cylinder, "Trunk", bark, &pivot->transform(),
                       {0, 1.45f, 0}, {0.42f, 1.45f, 0.42f});
        prop_kit::Part(engine::PrimitiveType::Sphere, "Crown", leaves, &pivot->transform(),
                       {0, 2.9f, 0}, {0.9f, 0.9f, 0.75f});
        prop_kit::Part(engine::PrimitiveType::Sphere, "Branch", leaves, &pivot->transform(),
                       {0.25f, 2.05f, 0}, {0.55f, 0.5f, 0.5f});
        prop_kit::Part(engine::PrimitiveType::Cylinder, "Stump", bark, &root.transform(),
                       {0, 0.15f, side}, {0.55f, 0.15f, 0.55f});
        // The knock: the length of the trunk, low on the ground once fallen.
        engine::BoxCollider* knock = Volume(*pivot, "Knock", {0, 1.9f, 0}, {0.7f, 2.4f, 1.4f});
        auto* ob =
            knock->gameObject().AddComponent<u_obstacle_ontriggerenter::UObstacleOnTriggerEnter>();
        ob->knockbackType = "front";
        ob->helpType = "jump";
        // Placed on the root because the items spawner looks for a Tween on the spawned object
        // itself. SetTarget then sends the rotation to the pivot, so the stump and the root do not
        // turn.
        auto* fall = root.AddComponent<engine::Tween>();
        fall->SetDuration(1.5f);
        fall->SetEase(engine::Ease::InQuad);
        // The sign depends on the side: the tree at +Z turns by -86 degrees and the one at -Z by
        // 86, so both fall inward over the lanes. Stopping 4 degrees short of flat keeps the far
        // end a little above the ground.
        fall->AddRotation(Vec3(0), Vec3(left ? -86.0f : 86.0f, 0, 0)).SetTarget(0, pivot);
      }};
}

// ---- Hanging workers ----------------------------------------------------------------------------

// A worker who hangs by his raised right hand from the figure's origin; his bones are his
// rig's pivots, on the layer that never meets the runner.
struct HangingWorker {
  GameObject* figure = nullptr;
  engine::Animator* animator = nullptr;
  engine::Rigidbody* hand = nullptr;  // the arm he hangs from
};

engine::RagdollFigure WorkerBones() {
  using S = engine::Collider::Shape;
  engine::RagdollFigure f;
  // "Body" is the root bone and has no parent; the other five name it as theirs. A worker held by
  // one arm therefore carries his torso on that arm, and the head and the remaining limbs hang
  // from the torso.
  f.Add("Body", "", S::Box, {0, 0.25f, 0}, {0.5f, 0.65f, 0.3f}, 8, 50, 25)
      .Add("Head", "Body", S::Sphere, {0, 0.2f, 0}, {0.17f, 0, 0}, 2, 50, 25)
      .Add("ArmL", "Body", S::Capsule, {0, -0.25f, 0}, {0.07f, 0.5f, 0}, 1.5f, 50, 25)
      .Add("ArmR", "Body", S::Capsule, {0, -0.25f, 0}, {0.07f, 0.5f, 0}, 1.5f, 50, 25)
      .Add("LegL", "Body", S::Capsule, {0, -0.38f, 0}, {0.09f, 0.7f, 0}, 3, 50, 25)
      .Add("LegR", "Body", S::Capsule, {0, -0.38f, 0}, {0.09f, 0.7f, 0}, 3, 50, 25);
  return f;
}

HangingWorker HangingWorkerFigure(GameObject& root) {
  HangingWorker w;
  w.figure = enemy_figures::BuildCompanyGuard(enemy_figures::GuardKind::Runner, &root.transform(),
                                              "Worker");
  w.figure->transform().Find("RewardMarker")->gameObject().SetActive(false);
  w.figure->AddComponent<VexalWorkerFaceChange>()->array_headsGo =
      enemy_figures::AddWorkerFaces(*w.figure);
  // The right arm raised over the head; the hand (at the figure's origin) holds on.
  engine::Transform* arm = w.figure->transform().Find("Rig/Body/ArmR");
  // The arm is posed before the bones are built, so they are made for a worker who already hangs
  // with his arm up.
  arm->SetLocalEulerAngles({180, 0, 0});
  // Lowers the figure by the hip height plus 1.05, which brings the raised hand to the root's
  // origin. The landing point in HangWorkerFromJaws adds the same sum back to put his feet on the
  // ground, so the two must change together.
  w.figure->transform().SetLocalPosition({0, -(enemy_figures::kHipHeight + 1.05f), -0.34f});
  GameObject* rig = &w.figure->transform().Find("Rig")->gameObject();
  auto* bones = rig->AddComponent<engine::Ragdoll>();
  bones->Build(WorkerBones());
  // The bodies exist only after Build. Each one goes on the thrown layer, so that no limb of a
  // swinging or flung worker can bump the runner.
  for (engine::Rigidbody* b : bones->bodies())
    OnThrownLayer(b->gameObject());
  w.animator = GuardAnimator(*w.figure, enemy_poses::GuardMove::Run);
  // Also has to wait for Build, because this is the arm's body among the bones made there.
  w.hand = arm->gameObject().GetComponent<engine::Rigidbody>();
  return w;
}

// The worker a boss carries in its jaws; thrown, he lands at the boss's feet and runs along.
Prefab HangingWorkerPrefab() {
  return {"Boss_HangingWorker", [](GameObject& root) {
            HangingWorker w = HangingWorkerFigure(root);
            auto* ragdoll = root.AddComponent<VexalWorkerRagdoll>();
            ragdoll->animRef = w.animator;
            ragdoll->boneMagnetRigidbody = w.hand;
          }};
}

void HangWorkerFromJaws(GameObject& boss, GameObject& figure) {
  // Shared by all the bosses: the first call makes the prefab and the later ones reuse it.
  static const Prefab* hanging = TheStore().Add(HangingWorkerPrefab());
  engine::Transform* head = figure.transform().Find("Head");
  // The head's offset from the boss is measured in world space and then used as a local position,
  // which holds while the boss is neither turned nor scaled. A figure without a "Head" falls back
  // to a fixed point in front and above.
  const Vec3 jawsAt =
      head ? head->position() - boss.transform().position() + Vec3(0, -0.3f, 0) : Vec3(2, 2.5f, 0);
  GameObject* jaws = prop_kit::Empty("Jaws", &boss.transform(), jawsAt);
  jaws->transform().SetLocalEulerAngles({0, 180, 0});  // he faces the way the boss runs
  auto* spawner = jaws->AddComponent<engine::Spawner>();
  spawner->pool = kPoolHangingWorkers;
  // As a child of the jaws, the worker is carried along with the boss until he is thrown.
  spawner->spawnAsChild = true;
  spawner->count = 1;
  spawner->AddTemplate(*hanging);
  // The worker is the boss's show: his pick and his look draw apart from the run's obstacles.
  spawner->UseOwnDraws(0x4A415753u);
  auto* ragdolls = boss.AddComponent<MyRagdollSpawner>();
  ragdolls->spawnerRef = spawner;
  ragdolls->hitForce = 90;
  // Flung up and ahead, beside the lanes.
  ragdolls->hitPoint = prop_kit::Empty("ThrowPoint", &jaws->transform(), {0, -1.2f, 0});
  // The jaws are already turned by 180 degrees, so a local yaw of -90 comes out as 90, along +X.
  // The pitch of -50 lifts the throw.
  ragdolls->hitPoint->transform().SetLocalEulerAngles({-50, -90, 0});
  // He lands on his feet beside the lanes (the figure hangs below his hand, the origin).
  ragdolls->flyParent = prop_kit::Empty("Landing", &boss.transform(),
                                        {jawsAt.x + 2.5f, enemy_figures::kHipHeight + 1.05f, 0.3f});
}

// A boss: a big dinosaur of its zone, running +X behind the runner, its bite a "Boss" volume
// across the lanes.
GameObject* BossModel(GameObject& parent, int index, DinoKind kind, const Color& color,
                      float scale) {
  GameObject* root = prop_kit::Empty("Boss_" + std::to_string(index), &parent.transform());
  GameObject* figure = prop_figures::BuildDino(kind, color, scale, &root->transform(), "Figure");
  figure->transform().SetLocalEulerAngles({0, 180, 0});
  // A heavy stride: every footfall shakes the run's camera.
  const dino_animation::Animated stride =
      dino_animation::AnimateDino(*figure, dino_animation::Start::Run);
  auto* pace = figure->AddComponent<MyAnimSpeedMultiplier>();
  // Switches off the random pace that the herd uses, so the fixed 0.7 gives the slow stride of a
  // heavy animal.
  pace->isRandomAnimSpeed = false;
  pace->speedMultiplier = 0.7f;
  // The event listeners capture this Ref by value and test it before use, so an event that comes
  // after the component is gone does nothing.
  engine::Ref<MyPlayShakeComponent> steps(figure->AddComponent<MyPlayShakeComponent>());
  stride.events->OnStepEvent.AddListener([steps] {
    if (steps) steps->ShakeStep();
  });
  creature_sounds::GiveVoice(*stride.events, creature_sounds::Voice::CallsAndSteps);
  // Its roar shakes the camera too.
  engine::Ref<MyOnRoar> roar(figure->AddComponent<MyOnRoar>());
  stride.body->AddEventListener("OnRoar", [roar] {
    if (roar) roar->OnRoar();
  });
  // The roar takes two steps: the animation event calls OnRoar, and the component's own event then
  // asks the step shaker for the camera shake. ShakerCall may return null, for which the roar
  // simply does not shake.
  roar->OnRoarEvent.AddListener([steps] {
    if (MyShakeCall* call = steps ? steps->ShakerCall() : nullptr) call->RoarSheake();
  });
  auto* comp = root->AddComponent<MyBossComponent>();
  comp->animatorRef = stride.body;
  auto* head = root->AddComponent<engine::HeadLook>();
  comp->lookAnimatoRef = head;
  GameObject* bite = prop_kit::Empty("Bite_Front", &root->transform(), {2.5f, 1, 2.6f});
  bite->SetTag("Boss");
  auto* box = bite->AddComponent<engine::BoxCollider>();
  // The follower stands at z -3.2 and the bite 2.6 beside it, so the volume is centred at -0.6 and
  // reaches from -4.1 to 2.9. That covers the three lanes between -1.3 and 1.3 although the boss
  // itself runs beside them.
  box->SetSize({1.5f, 2.5f, 7});
  box->SetTrigger(true);
  auto* body = bite->AddComponent<engine::Rigidbody>();
  body->SetKinematic(true);  // the boss's volumes meet the lanes' movers
  auto* helper = root->AddComponent<MyBossHelper>();
  helper->array_bossComponentsRefs = {comp};
  helper->bossToPlayFinalRoar = comp;
  // The entry: a leap as the chase begins (the stride is the animator's).
  helper->tweenIntro = root->AddComponent<engine::Tween>();
  helper->tweenIntro->SetDuration(0.6f);
  helper->tweenIntro->AddPath({{0, 0, 0}, {0, 0.6f, 0}, {0, 0, 0}}, true, true);
  HangWorkerFromJaws(*root, *figure);
  helper->tweenFinish = root->AddComponent<engine::Tween>();
  helper->tweenFinish->SetDuration(2.5f);
  // Moves the boss within its follower, which has tweens of its own for coming in and falling
  // back. The two movements add up.
  helper->tweenFinish->AddPosition({0, 0, 0}, {-14, 0, 0});
  // Built inactive, so the bosses of the other zones stay out of sight until the spawner chooses
  // one.
  root->SetActive(false);
  return root;
}

}  // namespace

u_boss_spawner::UBossSpawner* BuildBossSpawner(u_gameplay_manager::UGameplayManager& d,
                                               engine::Transform* parent) {
  Store& s = TheStore();
  static const Prefab *rock = nullptr, *guard = nullptr, *worker = nullptr, *barricade = nullptr,
                      *ambar = nullptr, *coin = nullptr;
  // The first pointer stands for all six, which are made together here and reused by later calls.
  if (!rock) {
    const level_templates::WorldTemplates& w = level_templates::BuildWorldTemplates();
    rock = s.Add(BossRock());
    guard = s.Add(BossGuard());
    worker = s.Add(ExplosiveWorker());
    barricade = s.Add(Barricade());
    // Captures the template pointer itself, not the reference to the world templates. If it is
    // null, the instance still rides along with nothing to show.
    ambar = s.Add({"Boss_Ambar", [a = w.ambar](GameObject& root) {
                     if (a) a->build(root);
                     root.AddComponent<BossRunningComponent>();
                   }});
    coin = s.Add({"Boss_Coin", [c = w.coin](GameObject& root) {
                    if (c) c->build(root);
                    root.AddComponent<BossRunningComponent>();
                  }});
  }
  GameObject* go = GameObject::Create("BossEnemySpawner", parent);
  go->SetActive(false);
  auto* sp = go->AddComponent<u_boss_spawner::UBossSpawner>();
  for (int i = 0; i < 3; ++i)
    sp->array_dificultyLevels[i] = kBossRows[i];
  sp->array_linesRef = {-kLaneZ, 0, kLaneZ};
  sp->array_obstaclesToSpawnSmall = {rock, guard, worker};
  sp->array_obstaclesToSpawnBig = {barricade};
  sp->array_ambarsToSpawn = {ambar};
  sp->array_coinsToSpawn = {coin};
  // Forty units ahead on the middle line. The lane offsets are given separately, as plain Z
  // values.
  sp->spawneGoRef = prop_kit::Empty("BossSpawnPoint", &go->transform(), {kBossSpawnX, 0, 0});
  sp->spawnerBossObstacles = sp->spawneGoRef->AddComponent<engine::Spawner>();
  sp->spawnerBossObstacles->pool = u_boss_vexal_guard::kPoolBossItems;

  // The items: roadside clutter, and now and then a tree that falls across two lanes.
  static std::vector<const Prefab*> normalItems, specialItems;
  // Filled once: three kinds on two sides make six clutter prefabs, with left before right for
  // each kind. The two trees are added in the same step.
  if (normalItems.empty()) {
    for (int kind = 0; kind < 3; ++kind)
      for (bool left : {true, false})
        normalItems.push_back(s.Add(RoadsideItem(
            std::string("Boss_Clutter") + (left ? "Left" : "Right") + std::to_string(kind), left,
            kind)));
    specialItems = {s.Add(FallingTree("Boss_FallingTreeLeft", true)),
                    s.Add(FallingTree("Boss_FallingTreeRight", false))};
  }
  GameObject* itemsGo = prop_kit::Empty("BossItemsSpawner", &go->transform(), {kBossSpawnX, 0, 0});
  auto* items = itemsGo->AddComponent<u_boss_items_spawner::UBossItemsSpawner>();
  items->array_normalItems = normalItems;
  items->array_specialItems = specialItems;
  items->spawnerItems = itemsGo->AddComponent<engine::Spawner>();
  items->spawnerItems->pool = kPoolBossRoadside;
  items->spawnerItems->interval = kItemsInterval;
  // Copied at this moment, so the director must already have its boss level generator when this
  // function is called.
  items->bossLevelGenRef = d.bossLevelGenRef;
  // A falling tree starts to fall as it is spawned.
  items->spawnerItems->onSpawn.AddListener([](GameObject* item) {
    // Only the trees have a Tween on their root, so clutter passes through untouched, as does a
    // null item. Playing it at each spawn lets a tree taken from the pool fall again.
    if (auto* fall = item ? item->GetComponent<engine::Tween>() : nullptr) fall->PlayForward();
  });

  // The bosses of the zones, in the order of their zones.
  GameObject* follower = prop_kit::Empty("BossFollower", &go->transform(), {kBossX, 0, -3.2f});
  sp->bossFollowerRef = follower;
  const struct {
    const char* zone;
    DinoKind kind;
    Color color;
    float scale, force;
  } bosses[] = {{"qz1_valley", DinoKind::Rex, Color(0.35f, 0.42f, 0.3f), 1.25f, 900},
                {"qz1_dilo", DinoKind::Dilo, Color(0.25f, 0.45f, 0.4f), 2.2f, 800},
                {"qz1_velo", DinoKind::Raptor, Color(0.6f, 0.35f, 0.18f), 2.4f, 750},
                {"qz1_rex", DinoKind::Rex, Color(0.22f, 0.2f, 0.2f), 1.45f, 1100}};
  // The three lists are parallel: one index selects the boss, its zone and its throwing force. The
  // limit is written out, so a row added to the table also needs a higher count here.
  for (int i = 0; i < 4; ++i) {
    sp->array_dinosBosses.push_back(
        BossModel(*follower, i, bosses[i].kind, bosses[i].color, bosses[i].scale));
    sp->array_dinosZonesSo.push_back(bosses[i].zone);
    sp->array_dinosHitForce.push_back(bosses[i].force);
  }
  // Entries and exit: the boss comes up from behind, and falls back at the end.
  sp->tweenBossIn = follower->AddComponent<engine::Tween>();
  sp->tweenBossIn->SetDuration(1.5f);
  sp->tweenBossIn->SetEase(engine::Ease::OutQuad);
  // Comes up from x -23 to -11 and slows toward the end. The exit tween below begins at the same
  // -11 and drops back to -27.
  sp->tweenBossIn->AddPosition({kBossX - 12, 0, -3.2f}, {kBossX, 0, -3.2f});
  sp->tweenBossOut = follower->AddComponent<engine::Tween>();
  sp->tweenBossOut->SetDuration(2);
  sp->tweenBossOut->AddPosition({kBossX, 0, -3.2f}, {kBossX - 16, 0, -3.2f});
  sp->tweenBossPassIntro = follower->AddComponent<engine::Tween>();
  sp->tweenBossPassIntro->SetDuration(0.01f);
  // Both ends are the same point, x -23, so this near-instant tween only parks the boss at the
  // start of its entry. Its arrival serves as the signal for the listener below.
  sp->tweenBossPassIntro->AddPosition({kBossX - 12, 0, -3.2f}, {kBossX - 12, 0, -3.2f});
  // The boss comes in with a worker in its jaws; its roar flings him off.
  sp->tweenBossPassIntro->onArrived.AddListener([sp] {
    // No boss may have been chosen yet, and then no worker is spawned. He has to be spawned here,
    // before the intro ends, because the listener below throws the worker this call provides.
    if (GameObject* boss = sp->auto_selectedBossGo)
      if (auto* ragdolls = boss->GetComponent<MyRagdollSpawner>()) ragdolls->SpawnRagdoll();
  });
  // The end of the intro opens the fight: lane obstacles first, then the roadside items, then the
  // throw. The listener keeps raw pointers to both spawners, so they must live as long as the
  // director's tween can fire. Without that tween, nothing is hooked up here.
  if (d.tweenBossIntro)
    d.tweenBossIntro->onArrived.AddListener([sp, items] {
      sp->StartSpawnBossObstacles();
      items->StartItemSpawner();
      if (GameObject* boss = sp->auto_selectedBossGo)
        if (auto* ragdolls = boss->GetComponent<MyRagdollSpawner>()) ragdolls->OnFlyRagdoll();
    });
  // Enough parked lane spawns for a boss level.
  engine::Pool& pool = engine::Pools::Get(u_boss_vexal_guard::kPoolBossItems);
  // Five kinds at 14 each and 4 ambars make 74 parked lane spawns. The roadside pool below is
  // separate and gets 6 * 6 + 2 * 3 = 42.
  for (const Prefab* p : {rock, guard, worker, barricade, coin})
    pool.Preload(*p, 14);
  pool.Preload(*ambar, 4);
  engine::Pool& roadside = engine::Pools::Get(kPoolBossRoadside);
  for (const Prefab* p : normalItems)
    roadside.Preload(*p, 6);
  for (const Prefab* p : specialItems)
    roadside.Preload(*p, 3);
  return sp;
}

}  // namespace enemy_templates
namespace enemy_templates {

GameObject* BuildMenuHangingWorkers(const Vec3& at, float yaw) {
  GameObject* crane = GameObject::Create("HangingWorkers");
  crane->transform().SetPosition(at);
  crane->transform().SetEulerAngles({0, yaw, 0});
  const Color steel(0.85f, 0.6f, 0.1f), rope(0.25f, 0.22f, 0.2f);
  const float top = 3.3f;  // the jib's height
  prop_kit::Part(engine::PrimitiveType::Box, "Mast", steel, &crane->transform(), {0, top * 0.5f, 0},
                 {0.25f, top, 0.25f});
  // The jib runs from z -0.2 to 3.4, which leaves room for both workers, at z 1.3 and 2.4.
  prop_kit::Part(engine::PrimitiveType::Box, "Jib", steel, &crane->transform(),
                 {0, top - 0.1f, 1.6f}, {0.2f, 0.2f, 3.6f});
  for (int i = 0; i < 2; ++i) {
    // The second rope is longer, so the workers hang at different heights: the rail is at 3.1, the
    // first hook at 2.6 and the second at 2.2.
    const float z = 1.3f + 1.1f * i, length = 0.5f + 0.4f * i, rail = top - 0.2f;
    // The scale along Y is half the rope's length, because the cylinder is two units tall at scale
    // 1. Its centre lies half a length below the rail.
    prop_kit::Part(engine::PrimitiveType::Cylinder, "Rope", rope, &crane->transform(),
                   {0, rail - length * 0.5f, z}, {0.04f, length * 0.5f, 0.04f});
    GameObject* hook = prop_kit::Part(engine::PrimitiveType::Box, "Hook", Color(0.3f, 0.3f, 0.32f),
                                      &crane->transform(), {0, rail - length, z}, Vec3(0.14f));
    GameObject* holder = prop_kit::Empty("HangingWorker" + std::to_string(i), &crane->transform(),
                                         {0, rail - length - 0.05f, z});
    holder->transform().SetLocalEulerAngles({0, i == 0 ? 70.0f : -40.0f, 0});
    (void)hook;
    holder->SetActive(false);  // hung once its bones and references are set
    // The bones are built while the holder is inactive, and the menu component gets its animator
    // and hand before it is switched on. It therefore finds both in place when it is enabled.
    HangingWorker w = HangingWorkerFigure(*holder);
    auto* menu = holder->AddComponent<WorkerRagdollMenu>();
    menu->animRef = w.animator;
    menu->boneMagnetRigidbody = w.hand;
    holder->SetActive(true);
    // A push, so each sways on his arm.
    if (engine::Transform* body = w.figure->transform().Find("Rig/Body"))
      if (auto* rb = body->gameObject().GetComponent<engine::Rigidbody>())
        rb->AddForce({0, 0, i == 0 ? 1.5f : -1.2f}, engine::ForceMode::VelocityChange);
  }
  return crane;
}

}  // namespace enemy_templates
