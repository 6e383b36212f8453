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
#include "game/run/MyLevelsChecker.h"
#include "game/run/RunnerContact.h"
#include "game/run/UEnemySpawner.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "game/run/UNormalLocalSpawner.h"
#include "game/run/UObstacleOnTriggerEnter.h"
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
    for (const engine::Prefab* p : set->array_normalObstacles) {
      engine::GameObject* go = engine::Instantiate(*p);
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
  // Pools only ever hold what one stretch of chain needs: at most seven rooms are out at once
  // (so seven of any one template), and two spawn points per room.
  auto& rooms = engine::Pools::Get(level_templates::kPoolNormalRooms);
  auto& things = engine::Pools::Get(level_templates::kPoolNormalObstacles);
  const auto* level = rig.normalGen->currentLevelSO;
  const int roomTemplates = 2 + static_cast<int>(level->levelMidRooms.size());
  EXPECT_LE(rooms.spawnedCount(), 7);
  EXPECT_LE(rooms.spawnedCount() + rooms.parkedCount(), 7 * roomTemplates);
  EXPECT_LE(things.spawnedCount(), 14);
  EXPECT_LE(things.spawnedCount() + things.parkedCount(), 14 * 8);
  RunnerContact::Install({});
}

}  // namespace
