/*
 * Describes pickups, obstacles and rooms as prefabs, groups them into levels and obstacle sets,
 * and assembles the generators, spawner and level checker that use them. A prefab here is a name
 * with a builder function, so BuildWorldTemplates only records recipes, once per process, in a
 * store that is never freed. BuildWorldRig then creates the scene objects, links them to each
 * other and queues pool preloads. The two hooks are read while a room is being built, so they must
 * be set before the first room is made. Speeds and cooldowns come from levels.json, with defaults
 * when it can't be read.
 */
#include "game/scenes/LevelTemplates.h"

#include <deque>
#include <nlohmann/json.hpp>

#include "engine/anim/HeadLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/physics/Collider.h"
#include "engine/pools/Pools.h"
#include "engine/pools/Spawner.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/util/JsonFields.h"
#include "game/content/PickupModels.h"
#include "game/content/PropFigures.h"
#include "game/content/PropKit.h"
#include "game/content/PropObstacles.h"
#include "game/foundation/MyRandomIntNoRepeat.h"
#include "game/foundation/SoundSO.h"
#include "game/run/AmbarsBurst.h"
#include "game/run/MiniBosses.h"
#include "game/run/MyCoinRandomActivator.h"
#include "game/run/MyLevelsChecker.h"
#include "game/run/ObstacleLookAt.h"
#include "game/run/ObstacleMoverComponent.h"
#include "game/run/UCoin.h"
#include "game/run/UCoinReactivator.h"
#include "game/run/UDinoObstacle.h"
#include "game/run/UEnemySpawner.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "game/run/UNormalLocalSpawner.h"
#include "game/run/UObstacleLibelula.h"
#include "game/run/UObstacleOnTriggerEnter.h"
#include "game/run/myDeathLine.h"
#include "game/scenes/EnemyTemplates.h"
#include "game/scenes/MiniBossTemplates.h"
#include "game/world/SceneryProps.h"

namespace level_templates {

using engine::Color;
using engine::GameObject;
using engine::Prefab;
using engine::Vec3;
using prop_figures::DinoKind;
using room_models::ZoneLook;

namespace {

// A function-local static is constructed on first use, so the setter and the room builders can
// reach it in whatever order static initialisation runs.
EndTriggerHook& Hook() {
  static EndTriggerHook hook;
  return hook;
}

RoomDressingHook& Dressing() {
  static RoomDressingHook hook;
  return hook;
}

// Everything built here lives for the process: level assets point at these templates.
struct Store {
  // A deque keeps its elements in place when it grows at the end. Levels and obstacle sets hold
  // the pointers Add returns, and a vector would invalidate them when it reallocates.
  std::deque<Prefab> prefabs;
  // A deque for the same reason: NormalLevel and PlainLevel return the address of an element while
  // later levels are still being added.
  std::deque<LevelsSO> levels;
  WorldTemplates world;
  const Prefab* Add(Prefab p) {
    prefabs.push_back(std::move(p));
    return &prefabs.back();
  }
};

// ---- Pickups --------------------------------------------------------------------------------

const SoundSO* CoinSound() {
  // Made on first use and shared by all coins. If the clip can't be loaded, Clip keeps its default
  // but the returned pointer is still valid.
  static const SoundSO sound = [] {
    SoundSO s;
    if (auto clip = engine::AudioClip::Load("coin")) s.Clip = {clip};
    s.Volume = 0.6f;
    s.RandomizePitch = true;
    s.RandomPitch = {0.95f, 1.1f};
    return s;
  }();
  return &sound;
}

const SoundSO* AmbarSound() {
  // Uses the same clip as the coin; the higher pitch and volume are what set it apart.
  static const SoundSO sound = [] {
    SoundSO s;
    if (auto clip = engine::AudioClip::Load("coin")) s.Clip = {clip};
    s.Volume = 0.8f;
    s.Pitch = 1.35f;
    return s;
  }();
  return &sound;
}

engine::ParticleSystem* Sparkle(GameObject& at, const Color& color) {
  auto* ps = at.AddComponent<engine::ParticleSystem>();
  // With no play on enable, no loop and a zero rate, the only emission is the burst of ten at time
  // 0, and it waits until the pickup plays the effect.
  ps->playOnEnable = false;
  ps->loop = false;
  ps->duration = 0.4f;
  ps->rateOverTime = 0;
  ps->SetBursts({{0, 10}});
  ps->startColor = color;
  ps->startLifetime = {0.3f, 0.5f};
  ps->startSpeed = {1.5f, 3.0f};
  ps->startSize = {0.12f, 0.2f};
  ps->shape = engine::ParticleSystem::Shape::Sphere;
  return ps;
}

// A pickup's spinning pivot: the pickup turns about the vertical at every frame it shows.
GameObject* Spinner(GameObject& root) {
  // Only this child turns. The trigger box and the particle system sit on the root, so they don't
  // rotate with the mesh.
  GameObject* spin = prop_kit::Empty("Spin", &root.transform());
  spin->AddComponent<ItemRotator>();
  return spin;
}

void MakeCoin(GameObject& root) {
  GameObject* body = pickup_models::BuildCoinBody(&Spinner(root)->transform());
  auto* coin = root.AddComponent<u_coin::UCoin>();
  auto* box = root.AddComponent<engine::BoxCollider>();
  // Centre 0.6 with height 1.2 makes the trigger reach from the root's own height up to 1.2. Place
  // a coin by its foot, not by its middle.
  box->SetCenter({0, 0.6f, 0});
  box->SetSize({0.8f, 1.2f, 1.0f});
  box->SetTrigger(true);
  coin->coinCollider = box;
  // The renderer is looked up on the very object BuildCoinBody returns, so that object has to
  // carry the MeshRenderer itself rather than on a child.
  coin->coinMeshRenderer = body->GetComponent<engine::MeshRenderer>();
  coin->psEffect = Sparkle(root, Color(1.0f, 0.85f, 0.2f));
  coin->coinSoundSo = CoinSound();
}

void MakeAmbar(GameObject& root) {
  GameObject* body = pickup_models::BuildAmbarBody(&Spinner(root)->transform());
  auto* ambar = root.AddComponent<u_ambar::UAmbar>();
  auto* box = root.AddComponent<engine::BoxCollider>();
  // The box spans heights 0.1 to 1.1 above the root, a little shorter than the coin's.
  box->SetCenter({0, 0.6f, 0});
  box->SetSize({0.8f, 1.0f, 1.0f});
  box->SetTrigger(true);
  ambar->ambarCollider = box;
  ambar->ambarMeshRenderer = body->GetComponent<engine::MeshRenderer>();
  ambar->psAmbar = Sparkle(root, Color(1.0f, 0.6f, 0.1f));
  ambar->ambarSoundSO = AmbarSound();
}

// A coin row: the reactivator switches the coins taken last time back on.
Prefab CoinRow(const std::string& name, std::vector<Vec3> points) {
  // The points are captured by copy because the builder runs long after the caller's vector is
  // gone.
  return {name, [points](GameObject& root) {
            root.AddComponent<u_coin_reactivator::UCoinReactivator>();
            for (const Vec3& p : points) {
              GameObject* c = prop_kit::Empty("Coin", &root.transform(), p);
              MakeCoin(*c);
            }
          }};
}

// ---- Obstacles ------------------------------------------------------------------------------

void KnockVolume(GameObject& root, Vec3 centre, Vec3 size, const char* knock, const char* help) {
  // The box is in the local space of the object passed in, so the choice of object decides what
  // the hit follows: the fence passes its movable child, the other obstacles their root.
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->SetCenter(centre);
  box->SetSize(size);
  box->SetTrigger(true);
  auto* ob = root.AddComponent<u_obstacle_ontriggerenter::UObstacleOnTriggerEnter>();
  ob->knockbackType = knock;
  ob->helpType = help;
}

float ObstacleScale(DinoKind kind) {
  // DinoObstacle gives every kind the same hit volume, so these factors bring figures of different
  // sizes near to it. There is no default case, which lets compiler warnings point out a new kind
  // without a scale; the final 1 covers values outside the enumerators.
  switch (kind) {
    case DinoKind::Raptor:
      return 0.6f;
    case DinoKind::Rex:
      return 0.33f;
    case DinoKind::Trike:
      return 0.6f;
    case DinoKind::Brachi:
      return 0.32f;
    case DinoKind::Para:
      return 0.55f;
    case DinoKind::Galli:
      return 0.7f;
    case DinoKind::Dilo:
      return 0.6f;
    case DinoKind::Compi:
      return 1.4f;
  }
  return 1;
}

Prefab DinoObstacle(const std::string& name, DinoKind kind) {
  return {name, [kind](GameObject& root) {
            prop_figures::BuildDino(kind, prop_figures::DinoColor(kind), ObstacleScale(kind),
                                    &root.transform(), "Figure");
            auto* dino = root.AddComponent<u_dino_obstacle::UDinoObstacle>();
            dino->useRandomScale = true;
            dino->scaleMin = 0.9f;
            dino->scaleMax = 1.1f;
            KnockVolume(root, {0, 0.45f, 0}, {1.0f, 0.9f, 1.4f}, "back", "jump");
            // Half of them turn their heads toward the runner when spawned.
            auto* head = root.AddComponent<engine::HeadLook>();
            head->maxAngle = 70;
            auto* look = root.AddComponent<ObstacleLookAt>();
            look->lookAnimatoRef = head;
            look->isRandom = true;
            // The references form a chain: the spawn listener holds the look-at component, which
            // holds the head. A missing link would leave the head without its spawn-time choice.
            root.AddComponent<MyOnSpawnListener>()->lookAtRef = look;
          }};
}

// A boulder with a fan of ambars above it: jump over and through them.
Prefab AmbarObstacle(const std::string& name, const ZoneLook& look) {
  // The capture refers to the caller's ZoneLook itself, not a copy, so the look must live as long
  // as the prefab.
  return {name, [&look](GameObject& root) {
            prop_obstacles::BuildRock(root, look);
            KnockVolume(root, {0, 0.4f, 0}, {0.9f, 0.8f, 2.0f}, "back", "jump");
            // The rock's trigger ends at height 0.8. Before the burst scales anything, the side
            // ambars' boxes start at 1.6 - 0.4 + 0.1 = 1.3 and the middle one's at 1.7, so they
            // clear the rock.
            GameObject* burstGo = prop_kit::Empty("AmbarsBurst", &root.transform(), {0, 1.6f, 0});
            auto* burst = burstGo->AddComponent<AmbarsBurst>();
            burst->minMaxScale = {0.8f, 1.1f};
            // Each ambar pivots at the burst's point; its body sits on the fan.
            const Vec3 fan[3] = {{0, 0, 0}, {-1.2f, -0.4f, 0}, {1.2f, -0.4f, 0}};
            for (const Vec3& offset : fan) {
              GameObject* pivot = prop_kit::Empty("AmbarPivot", &burstGo->transform());
              GameObject* ambar = prop_kit::Empty("Ambar", &pivot->transform(), offset);
              MakeAmbar(*ambar);
              // The pivot is registered, not the ambar, so a change of scale on it also draws the
              // ambar's offset in or out from the burst's point.
              burst->array_ambars.push_back(pivot);
            }
          }};
}

ObstaclesStruct ObstacleSet(Store& s, const std::string& zone, const ZoneLook& look,
                            std::vector<DinoKind> dinos) {
  ObstaclesStruct set;
  // The builders below run after this function has returned, so they copy this pointer. The
  // ZoneLook behind it must outlive the prefabs.
  const ZoneLook* l = &look;
  set.array_normalObstacles = {
      s.Add({"Prop_" + zone + "_Rock",
             [l](GameObject& r) {
               prop_obstacles::BuildRock(r, *l);
               KnockVolume(r, {0, 0.4f, 0}, {0.9f, 0.8f, 2.0f}, "back", "jump");
             }}),
      s.Add({"Prop_" + zone + "_Branch",
             [l](GameObject& r) {
               prop_obstacles::BuildBranch(r, *l);
               // Centre 1.75 with height 1.5 leaves the space below height 1.0 free, which is the
               // gap for sliding under.
               KnockVolume(r, {0, 1.75f, 0}, {0.9f, 1.5f, 2.6f}, "middle", "slide");
             }}),
      s.Add({"Prop_" + zone + "_Fence",
             [l](GameObject& r) {
               // The fence stands a little before, on or after its spawn point.
               GameObject* fence = prop_kit::Empty("Fence", &r.transform());
               prop_obstacles::BuildFence(*fence, *l);
               // The volume goes on the fence child, because that is what the mover shifts. On the
               // root it would stay behind at the spawn point.
               KnockVolume(*fence, {0, 0.45f, 0}, {0.5f, 0.9f, 2.6f}, "front", "jump");
               r.AddComponent<ObstacleMoverComponent>()->goToMove = fence;
             }}),
      enemy_templates::BatonGuard(),
  };
  // The index keeps prefab names distinct within a set, such as "Prop_brachi_Dino0" and
  // "Prop_brachi_Dino1".
  for (size_t i = 0; i < dinos.size(); ++i)
    set.array_dinoObstacles.push_back(
        s.Add(DinoObstacle("Prop_" + zone + "_Dino" + std::to_string(i), dinos[i])));
  set.array_ambarsObstacles = {s.Add(AmbarObstacle("Prop_" + zone + "_AmbarRock", look))};
  return set;
}

// ---- Rooms ----------------------------------------------------------------------------------

void SpawnPoint(GameObject& room, float x) {
  GameObject* p = prop_kit::Empty("SpawnPoint", &room.transform(), {x, 0, 0});
  auto* spawner = p->AddComponent<engine::Spawner>();
  spawner->pool = kPoolNormalObstacles;
  // Spawned obstacles become children of the point, and so of the room, which makes them travel
  // with it.
  spawner->spawnAsChild = true;
  auto* local = p->AddComponent<u_normal_local_spawner::UNormalLocalSpawner>();
  local->normalSpawner = spawner;
}

void EndTrigger(GameObject& room, const std::string& type) {
  GameObject* t = prop_kit::Empty("EndTrigger", &room.transform(), {10, 1.5f, 0});
  auto* box = t->AddComponent<engine::BoxCollider>();
  // A thin slab across the track: 1 long, 10 wide, and from height -0.5 to 3.5, so a jumping
  // runner still crosses it.
  box->SetSize({1, 4, 10});
  box->SetTrigger(true);
  // The trigger gets its behaviour from the hook alone. With no hook set, the room is still built,
  // but its end trigger reports to nobody.
  if (Hook()) Hook()(*t, type);
}

// The death line under a stretch of track: a thick trigger just below the ground slab (whose
// top is at height 0 and bottom at -1), as long and wide as the ground, so that whatever gets
// through the ground meets it.
void DeathLine(GameObject& segment, float fromX, float length, float width) {
  // The centre lies at -1.2 - 10 = -11.2, so the box spans -1.2 down to -21.2. The 0.2 gap under
  // the slab keeps it from touching anything resting on the ground, and the depth gives fast
  // fallers several physics steps inside it.
  constexpr float kTop = -1.2f, kDepth = 20;
  GameObject* line = prop_kit::Empty("DeathLine", &segment.transform(),
                                     {fromX + length / 2, kTop - kDepth / 2, 0});
  auto* box = line->AddComponent<engine::BoxCollider>();
  box->SetSize({length, kDepth, width});
  box->SetTrigger(true);
  line->AddComponent<myDeathLine>();
}

enum class RoomRole { Start, Mid, End };

// The layouts below are filled by position, so a field added or moved here shifts the values in
// each of those initialisers.
struct RoomLayout {
  std::string type;  // "normal", "stampede", "boss"
  const ZoneLook* look;
  RoomRole role;
  int variant;
  float width;
  std::vector<float> spawnPoints;
  // May be empty; RoomTemplate tests it before calling.
  std::function<void(GameObject&)> extras;
};

Prefab RoomTemplate(const std::string& name, RoomLayout layout) {
  // The layout is captured by value, so each prefab owns its spawn points and extras. Only the
  // ZoneLook is shared through its pointer.
  return {name, [layout](GameObject& root) {
            // The anchor must stay the first child: the chain continues there.
            prop_kit::Empty("Anchor", &root.transform(), {room_models::kRoomLength, 0, 0});
            room_models::BuildRoomGround(root, *layout.look, layout.variant, layout.width);
            // The line reaches 4 past the given width on each side: a room of width 8 gets one 16
            // wide.
            DeathLine(root, 0, room_models::kRoomLength, layout.width + 8);
            for (float x : layout.spawnPoints)
              SpawnPoint(root, x);
            if (layout.role == RoomRole::Start)
              room_models::BuildGate(root, *layout.look, 17, "Gate");
            if (layout.role == RoomRole::End) {
              room_models::BuildGate(root, *layout.look, 10, "FinishGate");
              EndTrigger(root, layout.type);
            }
            if (layout.type == "normal" && layout.role == RoomRole::Mid) {
              // The level's mini-boss, when it has one, lunges as the runner passes here.
              GameObject* t = prop_kit::Empty("MiniBossAttack", &root.transform(), {12, 1.5f, 0});
              auto* box = t->AddComponent<engine::BoxCollider>();
              box->SetSize({1, 4, 10});
              box->SetTrigger(true);
              t->AddComponent<MiniBossAttackTrigger>();
            }
            if (layout.extras) layout.extras(root);
            // Runs last, so the hook finds the ground, gates, triggers and extras already in
            // place. It is looked up at build time, so a hook set later affects only rooms built
            // after that.
            if (const RoomDressingHook& dress = Dressing())
              dress(root, layout.type, layout.role == RoomRole::Mid);
          }};
}

// A still figure standing beside the track (scenery; its behaviour comes with its level).
std::function<void(GameObject&)> Bystander(DinoKind kind, float scale, Vec3 at, float yaw = 0) {
  // Captures copies of everything, since the returned function is stored in a prefab and called
  // much later.
  return [=](GameObject& room) {
    GameObject* f = prop_figures::BuildDino(kind, prop_figures::DinoColor(kind), scale,
                                            &room.transform(), "StillDino");
    f->transform().SetLocalPosition(at);
    if (yaw != 0) f->transform().SetLocalEulerAngles({0, yaw, 0});
  };
}

std::function<void(GameObject&)> StillGuard(Vec3 at, Color tunic) {
  return [=](GameObject& room) {
    GameObject* g = prop_figures::BuildGuard(tunic, &room.transform(), "StillGuard");
    g->transform().SetLocalPosition(at);
  };
}

// Coin packs between the spawn points: on half of the uses one of them shows.
void CoinPacks(GameObject& room) {
  // x = 10.5 is halfway between a normal room's spawn points at 6 and 15. The coins stand at 9,
  // 10.5 and 12, clear of both points.
  GameObject* holder = prop_kit::Empty("CoinPacks", &room.transform(), {10.5f, 0, 0});
  auto* activator = holder->AddComponent<MyCoinRandomActivator>();
  for (int pack = 0; pack < 2; ++pack) {
    GameObject* p = prop_kit::Empty("CoinPack", &holder->transform());
    p->AddComponent<u_coin_reactivator::UCoinReactivator>();
    for (int i = 0; i < 3; ++i) {
      // The two packs share the same x positions and differ in height: the first is on the ground,
      // the second at 1.6, within a jump.
      GameObject* c =
          prop_kit::Empty("Coin", &p->transform(), {-1.5f + 1.5f * i, pack == 0 ? 0.0f : 1.6f, 0});
      MakeCoin(*c);
    }
    activator->array_coinsPacks.push_back(p);
  }
}

// A dragonfly of the swamp hopping between points over the track (scenery).
void Dragonfly(GameObject& room) {
  GameObject* holder = prop_kit::Empty("Libelula", &room.transform());
  auto* fly = holder->AddComponent<u_obstacle_libelula::UObstacleLibelula>();
  fly->enableMovement = true;
  fly->waitTimeMin = 0.6f;
  fly->waitTimeMax = 1.2f;
  // The holder sits at the room's origin, so these points read as room coordinates. The figure
  // below starts exactly on the first of them.
  for (const Vec3& p : {Vec3(6, 2.4f, -2.5f), Vec3(11, 3.0f, 0.5f), Vec3(15, 2.2f, 2.5f)})
    fly->arrayMovePoints.push_back(prop_kit::Empty("MovePoint", &holder->transform(), p));
  GameObject* dragon = prop_kit::Empty("Dragonfly", &holder->transform(), {6, 2.4f, -2.5f});
  // The quarter turn about z lays the capsule's long axis along x, the direction of the track; the
  // wings then stick out along z.
  prop_kit::Part(engine::PrimitiveType::Capsule, "Body", Color(0.2f, 0.6f, 0.7f),
                 &dragon->transform(), {0, 0, 0}, {0.12f, 0.3f, 0.12f}, {0, 0, 90});
  for (float z : {-0.35f, 0.35f})
    prop_kit::Part(engine::PrimitiveType::Box, "Wing", Color(0.8f, 0.9f, 0.95f, 0.7f),
                   &dragon->transform(), {0, 0.05f, z}, {0.25f, 0.02f, 0.6f});
  fly->dragonGO = dragon;
}

LevelsSO* NormalLevel(Store& s, const std::string& id, const std::string& varType,
                      const std::string& lookName, DinoKind bystander) {
  const ZoneLook* look =
      &room_models::ZoneLookOf(varType.empty() ? lookName : lookName + "_" + varType);
  // The tag goes into the room names and keeps a valley variation apart from the zone of the same
  // kind: "Room_valley_brachi_Start" against "Room_brachi_Start".
  const std::string tag = varType.empty() ? lookName : lookName + "_" + varType;
  s.levels.push_back({});
  LevelsSO& l = s.levels.back();
  l.levelID = id;
  l.bgType = lookName;
  l.varType = varType;
  // Used by the start and middle rooms. The end room gets no points, so no obstacles are spawned
  // in the stretch before the finish.
  const std::vector<float> points = {6, 15};
  std::function<void(GameObject&)> startExtras = Bystander(bystander, 1.3f, {8, 0, -6.5f}, 30);
  // The mini-bosses' zones open with their set piece.
  if (varType.empty() && (lookName == "rex" || lookName == "velo"))
    startExtras = [startExtras, look, rex = lookName == "rex"](GameObject& room) {
      // This is the copy captured before the outer variable was reassigned, so the call places the
      // bystander and doesn't recurse.
      startExtras(room);
      if (rex)
        mini_boss_templates::RexEntrance(room, *look);
      else
        mini_boss_templates::VeloEntrance(room, *look);
    };
  l.levelStartRooms = {s.Add(RoomTemplate(
      "Room_" + tag + "_Start", {"normal", look, RoomRole::Start, 0, 8, points, startExtras}))};
  // The three middle rooms differ in their extras: coin packs, a bystander (with a dragonfly in
  // the dilo zone), and a guard with coin packs. Their ground variants are 1 to 3; the start room
  // uses 0 and the end room 9.
  for (int v = 0; v < 3; ++v) {
    std::function<void(GameObject&)> extras;
    if (v == 0) extras = CoinPacks;
    if (v == 1) {
      auto still = Bystander(bystander, 1.2f, {12, 0, 7}, -40);
      extras = lookName == "dilo" ? std::function<void(GameObject&)>([still](GameObject& room) {
        still(room);
        Dragonfly(room);
      })
                                  : still;
    }
    if (v == 2) {
      auto guard = StillGuard({10, 0, -3.6f}, Color(0.6f, 0.25f, 0.2f));
      extras = [guard](GameObject& room) {
        guard(room);
        CoinPacks(room);
      };
    }
    l.levelMidRooms.push_back(
        s.Add(RoomTemplate("Room_" + tag + "_Mid" + std::to_string(v),
                           {"normal", look, RoomRole::Mid, v + 1, 8, points, extras})));
  }
  l.levelEndRooms = {
      s.Add(RoomTemplate("Room_" + tag + "_End", {"normal", look, RoomRole::End, 9, 8, {}, {}}))};
  return &l;
}

// Builds a level without obstacle spawn points and with a track 10 wide instead of 8. Any type
// other than "stampede" gets the boss dressing, so a third type would need its own branch.
LevelsSO* PlainLevel(Store& s, const std::string& type) {
  const ZoneLook* look = &room_models::ZoneLookOf(type);
  s.levels.push_back({});
  LevelsSO& l = s.levels.back();
  l.levelID = "qz1_" + type;
  l.bgType = type;
  std::function<void(GameObject&)> startExtras, midExtras;
  if (type == "stampede") {
    // The herd that will charge stands still at the start for now.
    startExtras = [](GameObject& room) {
      const DinoKind herd[4] = {DinoKind::Trike, DinoKind::Para, DinoKind::Galli, DinoKind::Trike};
      // The four stand on a diagonal: x runs 4, 7, 10, 13 while z runs -3, -1, 1, 3.
      for (int i = 0; i < 4; ++i)
        Bystander(herd[i], 0.9f, {4.0f + 3.0f * i, 0, -3.0f + 2.0f * i}, 180)(room);
    };
    midExtras = Bystander(DinoKind::Galli, 1.0f, {10, 0, 6.5f}, 180);
  } else {
    // The boss waits at the arena's far side; guards stand along the walls.
    startExtras = [](GameObject& room) {
      Bystander(DinoKind::Rex, 2.0f, {17, 0, 7.5f}, -35)(room);
      StillGuard({8, 0, -5.5f}, Color(0.3f, 0.3f, 0.55f))(room);
      StillGuard({8, 0, 5.5f}, Color(0.3f, 0.3f, 0.55f))(room);
    };
    midExtras = StillGuard({10, 0, -5.5f}, Color(0.3f, 0.3f, 0.55f));
  }
  l.levelStartRooms = {s.Add(RoomTemplate("Room_" + type + "_Start",
                                          {type, look, RoomRole::Start, 0, 10, {}, startExtras}))};
  // Only the second middle room gets the extras; nullptr becomes an empty function, which
  // RoomTemplate skips.
  for (int v = 0; v < 2; ++v)
    l.levelMidRooms.push_back(s.Add(
        RoomTemplate("Room_" + type + "_Mid" + std::to_string(v),
                     {type, look, RoomRole::Mid, v + 1, 10, {}, v == 1 ? midExtras : nullptr})));
  l.levelEndRooms = {
      s.Add(RoomTemplate("Room_" + type + "_End", {type, look, RoomRole::End, 9, 10, {}, {}}))};
  return &l;
}

void Build(Store& s) {
  WorldTemplates& w = s.world;
  w.tuning = LoadLevelTuning(engine::Paths::AssetFile("levels.json"));

  w.normalZones = {NormalLevel(s, "qz1_valley", "", "valley", DinoKind::Para),
                   NormalLevel(s, "qz1_brachi", "", "brachi", DinoKind::Brachi),
                   NormalLevel(s, "qz1_dilo", "", "dilo", DinoKind::Dilo),
                   NormalLevel(s, "qz1_velo", "", "velo", DinoKind::Raptor),
                   NormalLevel(s, "qz1_rex", "", "rex", DinoKind::Rex)};
  const struct {
    const char* var;
    DinoKind kind;
  } vars[4] = {{"para", DinoKind::Para},
               {"galli", DinoKind::Galli},
               {"trike", DinoKind::Trike},
               {"brachi", DinoKind::Brachi}};
  // The index ties each variation's level in valleyPath to its set in valleyVarSets, and
  // ApplyToNormalSpawner copies the sets on by position. Reordering vars moves levels and sets
  // together, but changing only one of the two lists would give a level another variation's
  // obstacles.
  for (int i = 0; i < 4; ++i) {
    const std::string id = std::string("qz1_valley_") + vars[i].var;
    LevelsSO* v = NormalLevel(s, "qz1_valley", vars[i].var, "valley", vars[i].kind);
    v->levelID = id;  // variations carry their own ids
    w.valleyPath.push_back(v);
    w.valleyVarSets[i] =
        ObstacleSet(s, id, room_models::ZoneLookOf(std::string("valley_") + vars[i].var),
                    {vars[i].kind, DinoKind::Compi});
  }
  w.brachiSet = ObstacleSet(s, "brachi", room_models::ZoneLookOf("brachi"),
                            {DinoKind::Brachi, DinoKind::Trike});
  w.diloSet =
      ObstacleSet(s, "dilo", room_models::ZoneLookOf("dilo"), {DinoKind::Dilo, DinoKind::Compi});
  w.veloSet =
      ObstacleSet(s, "velo", room_models::ZoneLookOf("velo"), {DinoKind::Raptor, DinoKind::Compi});
  w.rexSet =
      ObstacleSet(s, "rex", room_models::ZoneLookOf("rex"), {DinoKind::Rex, DinoKind::Raptor});
  w.stampedeLevel = PlainLevel(s, "stampede");
  w.bossLevel = PlainLevel(s, "boss");

  std::vector<Vec3> line, arc;
  // Eight coins, 1.5 apart, from x = -5 to x = 5.5.
  for (int i = 0; i < 8; ++i)
    line.push_back({-5.0f + 1.5f * i, 0, 0});
  for (int i = 0; i < 7; ++i) {
    const float t = i / 6.0f;
    // 4t(1 - t) is 0 at both ends and 1 in the middle, so 2.2 is the peak height. The coins run
    // from x = -4.5 to 4.5; the second is at height 2.2 * 4 * 1/6 * 5/6, about 1.22, and the
    // fourth at the top.
    arc.push_back({-4.5f + 9.0f * t, 2.2f * 4 * t * (1 - t), 0});
  }
  w.coinRows = {s.Add(CoinRow("Pickup_CoinsRow_Line", line)),
                s.Add(CoinRow("Pickup_CoinsRow_Arc", arc))};
  w.coin = s.Add({"Pickup_Coin", MakeCoin});
  w.ambar = s.Add({"Pickup_Ambar", MakeAmbar});
}

}  // namespace

void SetRoomDressingHook(RoomDressingHook hook) {
  // Building the templates runs no room builder, so this may still come after BuildWorldTemplates.
  // Rooms that already exist keep the dressing they were built with.
  Dressing() = std::move(hook);
}

void SetEndTriggerHook(EndTriggerHook hook) {
  Hook() = std::move(hook);
}

const WorldTemplates& BuildWorldTemplates() {
  // The static's initialiser runs once, so levels.json is read a single time and later calls
  // return the same templates. The store is never deleted, which keeps its prefab pointers valid
  // even during shutdown.
  static Store* store = [] {
    auto* s = new Store();  // lives for the process, like the templates it hands out
    Build(*s);
    return s;
  }();
  return store->world;
}

std::string ReadLevelTuning(const std::string& path, LevelTuning& out) {
  constexpr double kMaxSpeed = 100;  // m/s: far beyond any level, well short of a broken file
  constexpr int kMaxRooms = 1000;
  // Fields are read into a copy. If a later field is rejected, out keeps all its old values
  // instead of a mix of old and new.
  LevelTuning read = out;
  const std::string error = engine::CheckDataFile(path, [&](const nlohmann::json& j) {
    engine::JsonFields top(j, "");
    // Exactly three rows are accepted, so i stays between 0 and 2 when it indexes
    // normalDifficulty.
    const nlohmann::json& rows = top.Array("normalDifficulty", 3, 3);
    for (size_t i = 0; i < rows.size(); ++i)
      read.normalDifficulty[i].normalSpeed =
          static_cast<float>(engine::JsonFields(rows[i], fmt::format("normalDifficulty[{}]", i))
                                 .Number("normalSpeed", 0.1, kMaxSpeed));
    // Cooldowns are whole numbers from 0 to 1000, both ends included. The speeds start at 0.1
    // instead, so a file can't stop the track or run it backwards.
    read.dinoCooldown = top.Int("dinoCooldown", 0, kMaxRooms);
    read.coinsCooldown = top.Int("coinsCooldown", 0, kMaxRooms);
    read.ambarsCooldown = top.Int("ambarsCooldown", 0, kMaxRooms);
    read.startRoomToNoSpawn = top.Int("startRoomToNoSpawn", 0, kMaxRooms);
    read.stampedeScrollSpeed =
        static_cast<float>(top.Number("stampedeScrollSpeed", 0.1, kMaxSpeed));
    read.bossScrollSpeed = static_cast<float>(top.Number("bossScrollSpeed", 0.1, kMaxSpeed));
  });
  if (error.empty()) out = read;
  return error;
}

LevelTuning LoadLevelTuning(const std::string& path) {
  LevelTuning t;
  // A failed read leaves t untouched, so what is returned then is the set of defaults from
  // LevelTuning itself.
  if (const std::string error = ReadLevelTuning(path, t); !error.empty())
    engine::LogError("{}; the default level tuning is used", error);
  return t;
}

void ApplyToNormalSpawner(u_enemy_spawner::UEnemySpawner& spawner, const WorldTemplates& w) {
  // Sets 0 to 3 follow the order of vars in Build: para, galli, trike, brachi.
  spawner.array_qz1ValleyGo_Var1 = w.valleyVarSets[0];
  spawner.array_qz1ValleyGo_Var2 = w.valleyVarSets[1];
  spawner.array_qz1ValleyGo_Var3 = w.valleyVarSets[2];
  spawner.array_qz1ValleyGo_Var4 = w.valleyVarSets[3];
  spawner.array_qz1BrachiGo = w.brachiSet;
  spawner.array_qz1DiloGo = w.diloSet;
  spawner.array_qz1VeloGo = w.veloSet;
  spawner.array_qz1RexGo = w.rexSet;
  spawner.array_coinsGo = w.coinRows;
  spawner.dificultyLevels = w.tuning.normalDifficulty;
  spawner.dinoCooldown = w.tuning.dinoCooldown;
  spawner.coinsCooldown = w.tuning.coinsCooldown;
  spawner.ambarsCooldown = w.tuning.ambarsCooldown;
  spawner.StartRoomToNoSpawn = w.tuning.startRoomToNoSpawn;
}

void ApplyToLevelsChecker(MyLevelsChecker& checker, const WorldTemplates& w) {
  checker.array_levelsSoNormal = w.normalZones;
  checker.array_valleyLevelsPath = w.valleyPath;
}

room_models::CorridorDecor BuildCorridorSegment(GameObject& root) {
  room_models::CorridorDecor decor = room_models::BuildCorridor(root);
  // The corridor's ground doesn't begin at the segment's origin, so the death line starts from the
  // same x as the ground does.
  DeathLine(root, room_models::kCorridorGroundFromX, room_models::kCorridorLength, 10);
  return decor;
}

WorldRig BuildWorldRig(engine::Transform* parent) {
  const WorldTemplates& w = BuildWorldTemplates();
  WorldRig rig;
  GameObject* spawnPoint = prop_kit::Empty("RoomSpawnPoint", parent, {kRoomSpawnX, 0, 0});
  GameObject* destroyPoint = prop_kit::Empty("RoomDestroyPoint", parent, {kRoomDestroyX, 0, 0});
  auto generator = [&](const char* name, const char* pool, const LevelsSO* level, bool autoOn,
                       float speed) {
    GameObject* go = GameObject::Create(name, parent);
    // Switched off before the component is added, so the generator has its level, pool and points
    // before it can start running.
    go->SetActive(false);
    auto* gen = go->AddComponent<u_gameplay_level_generation::UGameplayLevelGenerator>();
    gen->isAutoEnable = autoOn;
    gen->currentLevelSO = level;
    gen->levelPool = pool;
    // All three generators share one pair of points, so their rooms appear and disappear at the
    // same places.
    gen->roomSpawnPoint = spawnPoint;
    gen->roomDestroyPoint = destroyPoint;
    gen->scrollSpeed = speed;
    return gen;
  };
  // This generator starts with no level and without auto-enable; the levels checker holds a
  // reference to it below. The other two have one fixed level each. The first difficulty row gives
  // the starting speed.
  rig.normalGen = generator("NormalLevelGen", kPoolNormalRooms, nullptr, false,
                            w.tuning.normalDifficulty[0].normalSpeed);
  rig.stampedeGen = generator("StampedeLevelGen", kPoolStampedeRooms, w.stampedeLevel, true,
                              w.tuning.stampedeScrollSpeed);
  rig.bossGen =
      generator("BossLevelGen", kPoolBossRooms, w.bossLevel, true, w.tuning.bossScrollSpeed);
  // Every level's rooms are made over the run's first seconds, one a frame, so a level that
  // starts switches its rooms on instead of building them in one long frame: its start and end
  // room once, each middle room as often as a chain usually holds it (it lays five, drawn from
  // three).
  auto preloadRooms = [](const char* pool, const LevelsSO* level) {
    if (!level) return;
    engine::Pool& rooms = engine::Pools::Get(pool);
    for (const engine::Prefab* room : level->levelStartRooms)
      rooms.PreloadOverFrames(*room, 1);
    for (const engine::Prefab* room : level->levelMidRooms)
      rooms.PreloadOverFrames(*room, 4);
    for (const engine::Prefab* room : level->levelEndRooms)
      rooms.PreloadOverFrames(*room, 1);
  };
  // A normal level asks for 1 + 3 * 4 + 1 = 14 rooms and a plain one for 1 + 2 * 4 + 1 = 10. With
  // nine normal levels that makes 146 rooms, so at one a frame and 60 frames a second it takes
  // about two and a half seconds.
  preloadRooms(kPoolStampedeRooms, w.stampedeLevel);
  for (const LevelsSO* level : w.valleyPath)
    preloadRooms(kPoolNormalRooms, level);
  for (const LevelsSO* level : w.normalZones)
    preloadRooms(kPoolNormalRooms, level);
  preloadRooms(kPoolBossRooms, w.bossLevel);
  // And what the normal rooms' spawn points draw: a chain holds about a dozen, mostly plain
  // obstacles.
  engine::Pool& obstacles = engine::Pools::Get(kPoolNormalObstacles);
  // A set asks for 4 * 4 plain obstacles, 2 * 2 dinosaurs and 2 amber obstacles, 22 in all; the
  // eight sets come to 176.
  auto preloadSet = [&obstacles](const ObstaclesStruct& set) {
    for (const engine::Prefab* p : set.array_normalObstacles)
      obstacles.PreloadOverFrames(*p, 4);
    // Two of each dinosaur and amber obstacle: two rooms in view can hold the same one.
    for (const auto* list : {&set.array_dinoObstacles, &set.array_ambarsObstacles})
      for (const engine::Prefab* p : *list)
        obstacles.PreloadOverFrames(*p, 2);
  };
  for (const ObstaclesStruct& set : w.valleyVarSets)
    preloadSet(set);
  for (const ObstaclesStruct* set : {&w.brachiSet, &w.diloSet, &w.veloSet, &w.rexSet})
    preloadSet(*set);
  // Coin rows are preloaded into the obstacle pool, since the normal spawner is handed them along
  // with the obstacles.
  for (const engine::Prefab* row : w.coinRows)
    obstacles.PreloadOverFrames(*row, 2);

  GameObject* spawnerGo = GameObject::Create("NormalSpawner", parent);
  // Off while its fields are filled, and left off when this function returns, so the caller or the
  // level logic has to switch it on.
  spawnerGo->SetActive(false);
  rig.normalSpawner = spawnerGo->AddComponent<u_enemy_spawner::UEnemySpawner>();
  ApplyToNormalSpawner(*rig.normalSpawner, w);
  rig.normalSpawner->normalLevelGenRef = rig.normalGen;

  GameObject* checkerGo = GameObject::Create("NormalLevelChecker", parent);
  rig.levelsChecker = checkerGo->AddComponent<MyLevelsChecker>();
  rig.levelsChecker->normalLevelRandomIntRef = checkerGo->AddComponent<MyRandomIntNoRepeat>();
  ApplyToLevelsChecker(*rig.levelsChecker, w);
  rig.levelsChecker->levelGenRef = rig.normalGen;
  rig.levelsChecker->enemySpawnerRef = rig.normalSpawner;
  // Spawner and checker refer to each other, so this link can only be made once both exist. Both
  // also point at the same normal generator.
  rig.normalSpawner->normalLevelChecker = rig.levelsChecker;

  // The mini-bosses' holders, switched on by the level choice; their figures and chase come
  // with the director.
  rig.miniVeloBossGo = prop_kit::Empty("MiniVeloBosses", parent);
  rig.miniVeloBossGo->SetActive(false);
  rig.miniRexBossGo = prop_kit::Empty("MiniRexBoss", parent);
  rig.miniRexBossGo->SetActive(false);
  // The checker gets the same two holders the rig returns, so switching one on through either
  // reference affects the same object.
  rig.levelsChecker->miniVeloBossGo = rig.miniVeloBossGo;
  rig.levelsChecker->miniRexBossGo = rig.miniRexBossGo;
  return rig;
}

}  // namespace level_templates
