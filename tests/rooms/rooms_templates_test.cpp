// The world's templates: the shape every room must have, the knock types of the obstacles, and
// a normal level played on the rig for a while with a stand-in runner.
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "engine/core/Paths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pools/Pools.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/run/MyLevelsChecker.h"
#include "game/run/RunnerContact.h"
#include "game/run/UEnemySpawner.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "game/run/UNormalLocalSpawner.h"
#include "game/run/UObstacleOnTriggerEnter.h"
#include "game/run/UVexalGuards.h"
#include "game/run/myDeathLine.h"
#include "game/scenes/LevelTemplates.h"
#include "rooms/RoomsFixture.h"

namespace {

using level_templates::BuildWorldTemplates;

std::vector<const engine::Prefab*> AllRooms(const LevelsSO& l) {
  std::vector<const engine::Prefab*> out = l.levelStartRooms;
  out.insert(out.end(), l.levelMidRooms.begin(), l.levelMidRooms.end());
  out.insert(out.end(), l.levelEndRooms.begin(), l.levelEndRooms.end());
  return out;
}

// The death line lies under the whole ground of a stretch of track, below the ground slab.
void ExpectDeathLineUnder(engine::GameObject& segment, float fromX, float length,
                          const std::string& name) {
  engine::Transform* t = segment.transform().Find("DeathLine");
  ASSERT_NE(t, nullptr) << name;
  EXPECT_NE(t->gameObject().GetComponent<myDeathLine>(), nullptr) << name;
  auto* box = t->gameObject().GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr) << name;
  EXPECT_TRUE(box->isTrigger()) << name;
  const engine::Vec3 at = t->localPosition(), half = box->size() * 0.5f;
  EXPECT_LT(at.y + half.y, -1.0f) << name;  // under the ground slab, not in it
  EXPECT_LE(at.x - half.x, fromX) << name;
  EXPECT_GE(at.x + half.x, fromX + length) << name;
  EXPECT_GE(half.z, 4.0f) << name;  // wider than the five lanes
}

// The world box of a renderer's mesh.
struct WorldBox {
  engine::Vec3 lo{1e9f}, hi{-1e9f};
};
WorldBox BoxOf(const engine::MeshRenderer& r) {
  WorldBox b;
  if (!r.mesh) return b;
  const engine::Vec3 c = r.mesh->boundsCenter(), e = r.mesh->boundsExtents();
  const engine::Mat4 m = r.transform().localToWorldMatrix();
  for (int i = 0; i < 8; ++i) {
    const engine::Vec3 corner =
        c + engine::Vec3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z);
    const engine::Vec3 w = engine::Vec3(m * engine::Vec4(corner, 1));
    b.lo = glm::min(b.lo, w);
    b.hi = glm::max(b.hi, w);
  }
  return b;
}

// What spans the track over the runner's head (a gate's beam and banner, an arch, the
// corridor's title coin) hangs above every camera of the run, so that coming past the camera it
// never stands between the camera and the runner.
void ExpectNothingLowOverTheTrack(engine::GameObject& segment, const std::string& name) {
  for (auto* r : segment.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const WorldBox b = BoxOf(*r);
    const float acrossLanes = std::min(b.hi.z, 2.9f) - std::max(b.lo.z, -2.9f);
    if (acrossLanes < 2 || b.hi.y < 2.5f) continue;  // beside the track, or on it
    EXPECT_GE(b.lo.y, room_models::kOverheadClearance - 0.01f)
        << name << "/" << r->gameObject().name();
  }
}

TEST_F(RoomsTest, TheCorridorHasItsDeathLineUnderItsGround) {
  engine::GameObject* corridor = engine::GameObject::Create("Changer");
  level_templates::BuildCorridorSegment(*corridor);
  ExpectDeathLineUnder(*corridor, room_models::kCorridorGroundFromX, room_models::kCorridorLength,
                       "corridor");
  // Every title coin and arch may be the one shown.
  for (auto& child : corridor->children())
    child->SetActive(true);
  ExpectNothingLowOverTheTrack(*corridor, "corridor");
}

TEST_F(RoomsTest, EveryRoomHasItsAnchorFirstGroundAndTheRightSpawnPoints) {
  std::vector<std::string> endTypes;
  level_templates::SetEndTriggerHook([&](engine::GameObject& trigger, const std::string& type) {
    EXPECT_EQ(trigger.name(), "EndTrigger");
    endTypes.push_back(type);
  });
  const auto& w = BuildWorldTemplates();
  std::vector<const LevelsSO*> levels(w.normalZones.begin(), w.normalZones.end());
  levels.insert(levels.end(), w.valleyPath.begin(), w.valleyPath.end());
  levels.push_back(w.stampedeLevel);
  levels.push_back(w.bossLevel);
  std::set<std::string> names;
  for (const LevelsSO* level : levels) {
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->levelStartRooms.empty() || level->levelMidRooms.empty() ||
                 level->levelEndRooms.empty())
        << level->levelID;
    for (const engine::Prefab* room : AllRooms(*level)) {
      EXPECT_TRUE(names.insert(room->name).second) << "two templates named " << room->name;
      engine::GameObject* go = engine::Instantiate(*room);
      ASSERT_GT(go->transform().childCount(), 0);
      EXPECT_EQ(go->transform().GetChild(0)->gameObject().name(), "Anchor") << room->name;
      EXPECT_FLOAT_EQ(go->transform().GetChild(0)->localPosition().x, 20.0f);
      engine::Transform* ground = go->transform().Find("Ground");
      ASSERT_NE(ground, nullptr) << room->name;
      EXPECT_EQ(ground->gameObject().layer(), 6);
      EXPECT_NE(ground->gameObject().GetComponent<engine::BoxCollider>(), nullptr);
      ExpectDeathLineUnder(*go, 0, 20, room->name);
      ExpectNothingLowOverTheTrack(*go, room->name);
      const auto points =
          go->GetComponentsInChildren<u_normal_local_spawner::UNormalLocalSpawner>();
      const bool normalStartOrMid =
          room != level->levelEndRooms[0] && level != w.stampedeLevel && level != w.bossLevel;
      EXPECT_EQ(points.size(), normalStartOrMid ? 2u : 0u) << room->name;
      engine::DestroyImmediate(go);
    }
  }
  // The hook saw every end room once it was built.
  std::map<std::string, int> byType;
  for (auto& t : endTypes)
    ++byType[t];
  EXPECT_EQ(byType["normal"], 9);
  EXPECT_EQ(byType["stampede"], 1);
  EXPECT_EQ(byType["boss"], 1);
  level_templates::SetEndTriggerHook({});
}

TEST_F(RoomsTest, ObstacleSetsCoverEveryKnockTypeAndEverySetIsFull) {
  const auto& w = BuildWorldTemplates();
  std::vector<const ObstaclesStruct*> sets = {&w.brachiSet, &w.diloSet, &w.veloSet, &w.rexSet};
  for (auto& s : w.valleyVarSets)
    sets.push_back(&s);
  for (const ObstaclesStruct* set : sets) {
    EXPECT_GE(set->array_normalObstacles.size(), 2u);
    EXPECT_GE(set->array_dinoObstacles.size(), 2u);
    EXPECT_GE(set->array_ambarsObstacles.size(), 1u);
    std::set<std::string> knocks;
    bool guard = false;
    for (const engine::Prefab* p : set->array_normalObstacles) {
      engine::GameObject* go = engine::Instantiate(*p);
      if (go->GetComponent<u_vexal_guard::UVexalGuard>()) {  // stops the runner by its relays
        guard = true;
        engine::DestroyImmediate(go);
        continue;
      }
      auto* ob = go->GetComponentInChildren<u_obstacle_ontriggerenter::UObstacleOnTriggerEnter>();
      ASSERT_NE(ob, nullptr) << p->name;
      // The knock volume sits on the object that carries the knock.
      auto* box = ob->GetComponent<engine::BoxCollider>();
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(box->isTrigger());
      knocks.insert(ob->knockbackType);
      engine::DestroyImmediate(go);
    }
    EXPECT_EQ(knocks, (std::set<std::string>{"back", "middle", "front"}));
    EXPECT_TRUE(guard) << "every zone's rooms have their guards";
  }
  EXPECT_EQ(w.coinRows.size(), 2u);
}

TEST_F(RoomsTest, BadTuningFileKeepsTheDefaultsAndSaysSo) {
  testing_support::TempDir dir;
  { std::ofstream(dir.File("levels.json")) << R"({"normalDifficulty": [{"normalSpeed": 1}]})"; }
  const auto t = level_templates::LoadLevelTuning(dir.File("levels.json"));
  EXPECT_FLOAT_EQ(t.normalDifficulty[0].normalSpeed, 9.0f);
  EXPECT_TRUE(engine::Log::Contains("levels.json"));
  const auto missing = level_templates::LoadLevelTuning(dir.File("none.json"));
  EXPECT_FLOAT_EQ(missing.normalDifficulty[2].normalSpeed, 12.0f);
}

TEST_F(RoomsTest, ShippedTuningReadsCleanlyAndGetsFasterWithDifficulty) {
  engine::Log::ResetCounts();
  const auto t = level_templates::LoadLevelTuning(engine::Paths::AssetFile("levels.json"));
  EXPECT_EQ(
      engine::Log::Count(engine::LogLevel::Warning) + engine::Log::Count(engine::LogLevel::Error),
      0);
  EXPECT_LT(t.normalDifficulty[0].normalSpeed, t.normalDifficulty[1].normalSpeed);
  EXPECT_LT(t.normalDifficulty[1].normalSpeed, t.normalDifficulty[2].normalSpeed);
}

struct StandInRunner : engine::Component {
  int knocks = 0, coins = 0, ambars = 0;
};

// A normal level on the rig: the chain fills with obstacles and pickups, a runner standing in
// the middle lane is knocked and collects, and nothing piles up in the pools.
TEST_F(RoomsTest, NormalLevelOnTheRigKnocksAndPaysAStandingRunner) {
  auto rig = level_templates::BuildWorldRig(nullptr);
  gm->auto_normalSpawnerGO = &rig.normalSpawner->gameObject();
  gm->estadoActual = EstadosDelJuego::Jugando;

  auto* runner = engine::GameObject::Create("Runner");
  runner->transform().SetPosition({-5, 0.9f, 0});
  auto* mark = runner->AddComponent<StandInRunner>();
  auto* body = runner->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  body->SetKinematic(false);
  runner->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1.6f, 0.6f});
  gm->auto_playerGO = runner;
  RunnerContact calls;
  calls.isRunner = [](engine::GameObject& g) { return g.GetComponent<StandInRunner>() != nullptr; };
  calls.isDead = [](engine::GameObject&) { return false; };
  calls.knockBack = [](engine::GameObject& g, const std::string&, const std::string&) {
    g.GetComponent<StandInRunner>()->knocks++;
  };
  calls.spawnCollectedCoin = [](engine::GameObject& g) {
    g.GetComponent<StandInRunner>()->coins++;
  };
  calls.spawnCollectedAmbar = [](engine::GameObject& g) {
    g.GetComponent<StandInRunner>()->ambars++;
  };
  RunnerContact::Install(calls);

  // The rig makes every level's rooms and obstacles ahead, one a frame.
  auto& rooms = engine::Pools::Get(level_templates::kPoolNormalRooms);
  auto& things = engine::Pools::Get(level_templates::kPoolNormalObstacles);
  RunSeconds(10);
  const int roomsAhead = rooms.parkedCount(), thingsAhead = things.parkedCount();
  EXPECT_GT(roomsAhead, 0);
  EXPECT_GT(thingsAhead, 0);

  rig.normalGen->gameObject().SetActive(true);
  rig.normalSpawner->gameObject().SetActive(true);
  prefs->SetZonePlayWith("qz1_valley");
  rig.levelsChecker->Check();
  ASSERT_EQ(rig.normalGen->list_createdRooms.size(), 6u);
  rig.normalGen->StartScroll();
  RunSeconds(60);
  EXPECT_GT(mark->knocks, 10);
  EXPECT_GT(mark->coins + mark->ambars, 0);
  RunSeconds(60);
  // Beyond what was made ahead, pools only ever hold what one stretch of chain needs: at most
  // seven rooms are out at once (so seven of any one template), and two spawn points per room.
  const auto* level = rig.normalGen->currentLevelSO;
  const int roomTemplates = 2 + static_cast<int>(level->levelMidRooms.size());
  EXPECT_LE(rooms.spawnedCount(), 7);
  EXPECT_LE(rooms.spawnedCount() + rooms.parkedCount(), roomsAhead + 7 * roomTemplates);
  EXPECT_LE(things.spawnedCount(), 14);
  EXPECT_LE(things.spawnedCount() + things.parkedCount(), thingsAhead + 14 * 8);
  RunnerContact::Install({});
}

}  // namespace
