#include "game/scenes/EnemyTemplates.h"

#include <array>
#include <deque>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/pools/Spawner.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/content/EnemyFigures.h"
#include "game/content/PickupModels.h"
#include "game/content/PropFigures.h"
#include "game/content/PropKit.h"
#include "game/run/HitRelays.h"
#include "game/run/MyAttractor.h"
#include "game/run/UGameplayManager.h"
#include "game/run/UObstacleOnTriggerEnter.h"
#include "game/run/UStampedeComponent.h"
#include "game/run/UStampedeSpawner.h"
#include "game/run/UVexalGuards.h"
#include "game/scenes/LevelTemplates.h"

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
constexpr float kHerdStartX = -32;
constexpr int kDinosCooldown = 3, kAmbarsCooldown = 5;
// Spawn waits and herd speed by difficulty (easy, normal, hard).
const DificultyStruct kRows[3] = {{1.3f, 1.9f, 14}, {1.0f, 1.5f, 16}, {0.75f, 1.2f, 18}};
constexpr int kIconsPerRow[3] = {3, 4, 5};

struct Store {
  std::deque<Prefab> prefabs;
  std::deque<StampedeSO> assets;
  const Prefab* Add(Prefab p) {
    prefabs.push_back(std::move(p));
    return &prefabs.back();
  }
  const StampedeSO* Asset(Type type, const std::string& id, const Prefab* prefab) {
    assets.push_back({type, id, prefab});
    return &assets.back();
  }
};

Store& TheStore() {
  static Store* store = new Store();  // lives for the process, like the templates it hands out
  return *store;
}

SoundSO Sound(const std::string& clip, float volume, float pitch = 1) {
  SoundSO s;
  if (auto c = engine::AudioClip::Load(clip)) s.Clip = {c};
  s.Volume = volume;
  s.Pitch = pitch;
  return s;
}

engine::BoxCollider* Volume(GameObject& parent, const std::string& name, Vec3 centre, Vec3 size,
                            int layer = 0) {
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
  auto* relay = box->gameObject().AddComponent<Relay>();
  relay->requiredTag = requiredTag;
  return relay;
}

// The lane-change moves of a herd member: 0 toward -Z, 1 toward +Z, on its "Mover" child.
void LaneChanges(UStampedeComponent& c, GameObject& mover) {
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
  return {name, [=](GameObject& root) {
            GameObject* mover = prop_kit::Empty("Mover", &root.transform());
            GameObject* figure = prop_figures::BuildDino(kind, prop_figures::DinoColor(kind), scale,
                                                         &mover->transform(), "Figure");
            figure->transform().SetLocalEulerAngles({0, 180, 0});
            auto* c = root.AddComponent<UStampedeComponent>();
            c->dinoGo = figure;
            c->isRandomSize = true;
            c->array_scalesToSelect = {0.9f, 1.0f, 1.1f};
            LaneChanges(*c, *mover);
            engine::BoxCollider* box =
                Volume(*mover, "Knock", {0, 0.6f, 0}, {1.6f * width, 1.2f, 0.9f * width});
            box->gameObject().AddComponent<u_obstacle_ontriggerenter::UObstacleOnTriggerEnter>();
          }};
}

// A pickup that rides with the herd.
Prefab HerdPickup(const std::string& name, const Prefab* pickup, bool herdMover) {
  return {name, [=](GameObject& root) {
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
        GameObject* ride = prop_kit::Empty("Ride", &mover->transform());
        ride->transform().SetLocalEulerAngles({0, 180, 0});
        enemy_figures::BuildMotorbike(&ride->transform());
        GameObject* rider = enemy_figures::BuildCompanyGuard(enemy_figures::GuardKind::Rider,
                                                             &ride->transform(), "Rider");
        rider->transform().SetLocalPosition({0.25f, 0.45f, 0});
        auto* c = root.AddComponent<UStampedeComponent>();
        LaneChanges(*c, *mover);
        auto* g = root.AddComponent<u_stampede_vexal_guard::UStampedeVexalGuard>();
        g->stampedeCompRef = c;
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
        g->tweenDeathMoto->AddPosition({0.25f, 0.45f, 0}, {1.4f, 0.1f, 0});
        g->tweenCaballito = ride->AddComponent<engine::Tween>();
        g->tweenCaballito->SetDuration(0.5f);
        g->tweenCaballito->AddRotation({0, 180, 0}, {0, 180, 25});
        g->colliderHurtBox =
            Volume(*mover, "HurtBox", {0.3f, 0.8f, 0}, {1.2f, 1.6f, 0.8f}, kEnemyLayer);
        RelayOn<Hurtbox>(g->colliderHurtBox)->sendEvent.AddListener([g] { g->KillPlayerStamp(); });
        g->colliderHitBox =
            Volume(*mover, "HitBox", {0.2f, 1.0f, 0}, {2.4f, 2.0f, 1.2f}, kEnemyLayer);
        g->colliderHitBox->gameObject().AddComponent<EnemyHitHelper>()->stampedeGuardRef = g;
      }};
}

// Hides the danger icons when the stampede spawner is switched off with its level.
class StampedeIconsHider : public engine::Component {
 public:
  std::array<engine::Ref<GameObject>, 3> rows;
  void OnDisable() override {
    for (auto& row : rows)
      if (GameObject* o = row.get()) o->SetActive(false);
  }
};

}  // namespace

const Prefab* BatonGuard() {
  static const Prefab* guard = TheStore().Add(
      {"Prop_BatonGuard", [](GameObject& root) {
         GameObject* figure = enemy_figures::BuildCompanyGuard(enemy_figures::GuardKind::Baton,
                                                               &root.transform(), "Figure");
         auto* g = root.AddComponent<u_vexal_guard::UVexalGuard>();
         g->rewardGo = &figure->transform().Find("RewardMarker")->gameObject();
         engine::Transform* holder = figure->transform().Find("TaserHolder");
         g->transformHolderTaser = &holder->gameObject();
         g->lightingFx = &holder->Find("Lightning")->gameObject();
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
         // The fall: over backward, away from the runner.
         g->tweenToPlay = figure->AddComponent<engine::Tween>();
         g->tweenToPlay->SetDuration(0.6f);
         g->tweenToPlay->SetEase(engine::Ease::OutQuad);
         g->tweenToPlay->AddRotation(Vec3(0), Vec3(0, 0, -85));
         g->tweenToPlay->AddPosition(Vec3(0), Vec3(0.9f, 0, 0));
         // The attack reaches the hit box before the runner's body reaches the hurt box.
         g->colliderHitBox =
             Volume(root, "HitBox", {-0.35f, 1.0f, 0}, {1.0f, 2.0f, 2.8f}, kEnemyLayer);
         RelayOn<Hitbox>(g->colliderHitBox, "PlayerHitPoint")->sendEvent.AddListener([g] {
           g->Die();
         });
         g->colliderHurtBox =
             Volume(root, "HurtBox", {0.2f, 1.0f, 0}, {0.5f, 2.0f, 2.8f}, kEnemyLayer);
         RelayOn<Hurtbox>(g->colliderHurtBox)->sendEvent.AddListener([g] { g->KillPlayer(); });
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
  go->SetActive(false);
  auto* sp = go->AddComponent<u_stampede_spawner::UStampedeSpawner>();
  for (int i = 0; i < 3; ++i)
    sp->array_dificultyLevels[i] = kRows[i];
  sp->array_dinosGalliType = defaults;
  sp->array_specialDinosUnlockedSo = unlocked;
  sp->array_specialDinosLockedSo = locked;
  sp->array_qz1_specialDinosZones = {"qz1_brachi", "qz1_dilo", "qz1_velo"};
  sp->array_ambarsGo = ambars;
  sp->array_coinsGo = coins;
  sp->array_linesRefNormal = {Vec3(kHerdStartX, 0, -kLaneZ), Vec3(kHerdStartX, 0, 0),
                              Vec3(kHerdStartX, 0, kLaneZ)};
  sp->array_linesRefDouble = {Vec3(kHerdStartX, 0, -kLaneZ / 2), Vec3(kHerdStartX, 0, kLaneZ / 2)};
  sp->dinosCooldown = kDinosCooldown;
  sp->ambarsCooldown = kAmbarsCooldown;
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
    const float level = d.array_dificultyDuration[1];
    sp->onSpawningStarted.AddListener([sp, rows, level] {
      for (int r = 0; r < 3; ++r)
        rows[r]->SetActive(r == sp->stampedeDificultyLevel);
      if (sp->auto_disabledIconsCounter == 0) {
        const std::vector<engine::Image*>* row[3] = {
            &sp->array_iconsUiLvl_1, &sp->array_iconsUiLvl_2, &sp->array_iconsUiLvl_3};
        for (auto* row_ : row)
          for (engine::Image* icon : *row_)
            icon->color = Vec4(0.95f, 0.3f, 0.15f, 1);
      }
      const int n = kIconsPerRow[sp->stampedeDificultyLevel];
      const float period = level / static_cast<float>(n + 1);
      sp->CancelCalls("SpendIcon");
      sp->CallRepeating("SpendIcon", period, period, [sp] { sp->DisableStampedeUiIcon(); });
    });
    auto* hider = sp->gameObject().AddComponent<StampedeIconsHider>();
    for (int r = 0; r < 3; ++r)
      hider->rows[r] = engine::Ref<GameObject>(rows[r]);
  }

  // The guards' reward: an ambar flash and the bonus text over the defeated guard, and a
  // burst of ambars or coins there in the world.
  GameObject* reward = Rect("RewardEffect", &canvasGameplay, {0.5f, 0.5f}, {0, 0}, {160, 60});
  ImageOn(Rect("Ambar", reward, {0, 0.5f}, {20, 0}, {30, 30}), Vec4(1, 0.62f, 0.1f, 1));
  d.bonusText = Label("BonusText", reward, {0, 0.5f}, {100, 0}, {120, 50}, "", 34);
  auto* pop = reward->AddComponent<engine::Tween>();
  pop->SetDuration(1.0f);
  pop->AddScale(Vec3(0.6f), Vec3(1.1f));
  pop->onArrived.AddListener([reward] { reward->SetActive(false); });
  reward->SetActive(false);

  GameObject* burstGo = GameObject::Create("RewardBurst");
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
  pop->onArrived.AddListener([star] { star->SetActive(false); });

  GameObject* attractorGo = GameObject::Create("RewardAttractor");
  auto* attractor = attractorGo->AddComponent<MyAttractor>();
  attractor->screenOffset = Vec3(0, 0.5f, 0);
  attractor->parent = canvasGameplay.GetComponent<engine::RectTransform>();
  attractor->cam = camera.GetComponent<engine::Camera>();
  attractor->psToMove = reward->GetComponent<engine::RectTransform>();
  attractor->managerRef = &d;
  attractor->onPlaced.AddListener([burstGo, reward, pop](const Vec3& at) {
    burstGo->transform().SetPosition(at);
    reward->SetActive(true);
    pop->PlayForward();
  });
  d.myAttractorRef = attractor;
}

}  // namespace enemy_templates
