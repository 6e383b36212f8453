/*
 * Checks how the normal level's spawner picks obstacles and how those picks land in the rooms of a
 * generated chain. The fixture wires a generator and a spawner to small sets of named prefabs, so
 * a test can tell what was picked from the name alone. Some tests call GetObjectToSpawn directly
 * and study the sequence; others let the generator create rooms and count what hangs under their
 * spawn points. Tests that pick or build rooms call EnableNormalSpawner first, because it selects
 * the zone's set and restarts the warm-up.
 */
#include <string>
#include <vector>

#include "engine/pools/Pools.h"
#include "game/run/MyLevelsChecker.h"
#include "game/run/UEnemySpawner.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "rooms/RoomsFixture.h"

using u_enemy_spawner::UEnemySpawner;
using u_gameplay_level_generation::UGameplayLevelGenerator;

namespace {

// The values also index lastSpecial in the warm-up test, so a new kind needs a larger array there.
enum Kind { kNone, kNormal, kDino, kCoins, kAmbar };

class SpawnerTest : public RoomsTest {
 protected:
  SpawnerTest() {
    // At least two normals and two dinos are needed, since the tests demand that neither kind
    // repeats its previous prefab.
    for (int i = 0; i < 4; ++i)
      set.array_normalObstacles.push_back(Thing("Normal" + std::to_string(i)));
    for (int i = 0; i < 3; ++i)
      set.array_dinoObstacles.push_back(Thing("Dino" + std::to_string(i)));
    for (int i = 0; i < 2; ++i)
      set.array_ambarsObstacles.push_back(Thing("Ambar" + std::to_string(i)));
    auto* genGo = engine::GameObject::Create("NormalLevelGen");
    gen = genGo->AddComponent<UGameplayLevelGenerator>();
    gen->levelPool = "PoolTestRooms";
    auto* go = engine::GameObject::Create("NormalSpawner");
    spawner = go->AddComponent<UEnemySpawner>();
    spawner->normalLevelGenRef = gen;
    // The set is copied into the qz1_dilo slot only, so the current level has to be qz1_dilo for
    // picks to find these prefabs.
    spawner->array_qz1DiloGo = set;
    spawner->array_coinsGo = {Thing("CoinsRow0"), Thing("CoinsRow1")};
    // Indexed by difficulty level: 0 scrolls at 9, 1 at 11 and 2 at 13.
    spawner->dificultyLevels = {NormalDificultyStruct{9}, NormalDificultyStruct{11},
                                NormalDificultyStruct{13}};
    gm->auto_normalSpawnerGO = go;
    dilo = Level("qz1_dilo");
    spawner->auto_currentLevelSo = dilo;
  }
  // Goes by the first letter of the prefab's name. Whatever is not N, D or C counts as amber, so a
  // new kind of prefab needs its own letter and case.
  Kind KindOf(const engine::Prefab* p) const {
    if (!p) return kNone;
    switch (p->name[0]) {
      case 'N':
        return kNormal;
      case 'D':
        return kDino;
      case 'C':
        return kCoins;
      default:
        return kAmbar;
    }
  }

  ObstaclesStruct set;
  UGameplayLevelGenerator* gen = nullptr;
  UEnemySpawner* spawner = nullptr;
  LevelsSO* dilo = nullptr;
};

TEST_F(SpawnerTest, WarmUpCooldownsAndNoRepeatsOverManyLevels) {
  for (int level = 0; level < 30; ++level) {
    spawner->EnableNormalSpawner();
    // Starting at -100 lets the first special pass the gap check: at pick 8 the gap is 108.
    int lastSpecial[5] = {-100, -100, -100, -100, -100};
    const engine::Prefab* lastNormal = nullptr;
    const engine::Prefab* lastDino = nullptr;
    for (int pick = 0; pick < 200; ++pick) {
      const engine::Prefab* p = spawner->GetObjectToSpawn();
      const Kind kind = KindOf(p);
      ASSERT_NE(kind, kNone);
      // Picks 1 to 8 after a reset are normal obstacles only.
      if (pick < 8) {
        ASSERT_EQ(kind, kNormal) << "pick " << pick + 1;
      }
      if (kind == kNormal) {
        // Compared with the last normal pick even when specials came between, so Normal2, Dino0,
        // Normal2 would fail.
        EXPECT_NE(p, lastNormal);
        lastNormal = p;
      } else {
        // The gap is kept per kind: a dino at pick 8 bars dinos until pick 13, while coins or
        // amber may come sooner.
        EXPECT_GE(pick - lastSpecial[kind], 5) << "kind " << kind;
        lastSpecial[kind] = pick;
        if (kind == kDino) {
          EXPECT_NE(p, lastDino);
          lastDino = p;
        }
      }
    }
    // Every special kind showed up somewhere.
    for (Kind k : {kDino, kCoins, kAmbar})
      EXPECT_GE(lastSpecial[k], 8) << k;
  }
}

TEST_F(SpawnerTest, ZoneIdsAndValleyVariationsTakeTheirSets) {
  struct Case {
    std::string id, varType;
    // A pointer to member lets one row name the set that is both filled and expected.
    ObstaclesStruct UEnemySpawner::*set;
  };
  auto* checkerGo = engine::GameObject::Create("Checker");
  auto* checker = checkerGo->AddComponent<MyLevelsChecker>();
  spawner->normalLevelChecker = checker;
  const Case cases[] = {
      {"qz1_valley", "v_para", &UEnemySpawner::array_qz1ValleyGo_Var1},
      {"qz1_valley", "v_galli", &UEnemySpawner::array_qz1ValleyGo_Var2},
      {"qz1_valley", "v_trike", &UEnemySpawner::array_qz1ValleyGo_Var3},
      {"qz1_valley", "v_brachi", &UEnemySpawner::array_qz1ValleyGo_Var4},
      {"qz1_valley", "para_brachi", &UEnemySpawner::array_qz1ValleyGo_Var4},  // later wins
      {"qz1_brachi", "", &UEnemySpawner::array_qz1BrachiGo},
      {"qz1_dilo", "", &UEnemySpawner::array_qz1DiloGo},
      {"qz1_velo", "", &UEnemySpawner::array_qz1VeloGo},
      {"qz1_rex", "", &UEnemySpawner::array_qz1RexGo},
  };
  int tag = 0;
  // Each row gets a fresh name, so the second row on Var4 expects Set4 and a selection left over
  // from Set3 would fail.
  for (const Case& c : cases) {
    (spawner->*c.set).array_normalObstacles = {Thing("Set" + std::to_string(tag++))};
    LevelsSO* zone = Level(c.id);
    // The variation type is given only to the level held by the checker, so the spawner has to
    // read it from there and not from the zone.
    LevelsSO* variation = Level(c.id, c.varType);
    checker->auto_selectedVariationSo = variation;
    spawner->auto_currentLevelSo = zone;
    spawner->EnableNormalSpawner();
    EXPECT_EQ(spawner->auto_selectedArray.array_normalObstacles,
              (spawner->*c.set).array_normalObstacles)
        << c.id << " " << c.varType;
  }
  // An unknown zone keeps the set in use.
  const auto before = spawner->auto_selectedArray.array_normalObstacles;
  // The last row was qz1_rex, so the set that must survive is the one holding Set8.
  spawner->auto_currentLevelSo = Level("qz1_unknown");
  spawner->EnableNormalSpawner();
  EXPECT_EQ(spawner->auto_selectedArray.array_normalObstacles, before);
}

TEST_F(SpawnerTest, DifficultyIsClampedForcedAndSetsTheChainSpeed) {
  struct Case {
    NormalDifficulty forced;
    // What the level holds before the call and what must be written back: in Auto, 3 becomes 2 and
    // -1 becomes 0, while a forced difficulty ignores the stored value.
    int stored, applied;
    float speed;
  };
  const Case cases[] = {
      {NormalDifficulty::Auto, 0, 0, 9},         {NormalDifficulty::Auto, 3, 2, 13},
      {NormalDifficulty::Auto, -1, 0, 9},        {NormalDifficulty::ForceEasy, 2, 0, 9},
      {NormalDifficulty::ForceNormal, 0, 1, 11}, {NormalDifficulty::ForceHard, 0, 2, 13},
  };
  std::vector<int> colours;
  spawner->onSetDificultyColor.AddListener([&](int level) { colours.push_back(level); });
  for (const Case& c : cases) {
    gm->normalDifficulty = c.forced;
    spawner->normalDificultyLevel = c.stored;
    spawner->SetNormalDificulty();
    EXPECT_EQ(spawner->normalDificultyLevel, c.applied);
    EXPECT_FLOAT_EQ(gen->scrollSpeed, c.speed);
    EXPECT_EQ(colours.back(), c.applied);
  }
  // Three completed levels then a revive: 3 is applied as 2, the revive lowers it to 1.
  gm->normalDifficulty = NormalDifficulty::Auto;
  spawner->normalDificultyLevel = 3;
  spawner->SetNormalDificulty();
  // This works on the clamped value: 2 - 1 gives 1. Had the 3 been left in place, the result would
  // be 2.
  spawner->normalDificultyLevel -= 1;
  spawner->SetNormalDificulty();
  EXPECT_EQ(spawner->normalDificultyLevel, 1);
}

TEST_F(SpawnerTest, FirstFrameResetsTheLevelAndSwitchingOffLeavesTheNextPointsEmpty) {
  // A value other than 0, so that the reset on the first frame can be seen.
  spawner->normalDificultyLevel = 2;
  RunFrames(1);
  EXPECT_EQ(spawner->normalDificultyLevel, 0);
  spawner->EnableNormalSpawner();
  for (int i = 0; i < 10; ++i)
    spawner->GetObjectToSpawn();
  spawner->gameObject().SetActive(false);
  EXPECT_EQ(spawner->auto_startRoomsCounter, 0);
}

// Rooms with spawn points on a real chain: the first three points after a reset stay empty,
// the end room's points stay empty, and the spawned things ride with their room.
TEST_F(SpawnerTest, SpawnPointsInRoomsOfTheChain) {
  dilo->levelStartRooms = {Room("Start", 2)};
  dilo->levelMidRooms = {Room("Mid", 2)};
  dilo->levelEndRooms = {Room("End", 2)};
  gen->currentLevelSO = dilo;
  spawner->EnableNormalSpawner();
  gen->StartGeneration();
  ASSERT_EQ(gen->list_createdRooms.size(), 6u);
  std::vector<int> perPoint;
  // Child 0 is not a spawn point, so counting starts at 1; six rooms with two points each give
  // twelve entries.
  for (auto& room : gen->list_createdRooms)
    for (int c = 1; c < room->transform().childCount(); ++c)
      perPoint.push_back(room->transform().GetChild(c)->childCount());
  ASSERT_EQ(perPoint.size(), 12u);
  // These are both points of the first room and the first point of the second.
  EXPECT_EQ(perPoint[0] + perPoint[1] + perPoint[2], 0);
  for (size_t i = 3; i < perPoint.size(); ++i)
    EXPECT_EQ(perPoint[i], 1) << i;
  // Twelve points less the three empty ones.
  EXPECT_EQ(engine::Pools::Get("PoolTestObstacles").spawnedCount(), 9);

  // Obstacles go back with the room they stood in.
  auto* last = gen->list_createdRooms[5].get();
  // The last room holds two obstacles, so despawning it takes the count from 9 to 7.
  engine::Pools::Get("PoolTestRooms").Despawn(last);
  EXPECT_EQ(engine::Pools::Get("PoolTestObstacles").spawnedCount(), 7);

  gen->SetEndRoom();
  gen->auto_spawnPoint = {100, 0, 0};
  gen->CreateRoom();
  auto* end = gen->list_createdRooms.back().get();
  ASSERT_EQ(end->name(), "End");
  EXPECT_EQ(end->transform().GetChild(1)->childCount() + end->transform().GetChild(2)->childCount(),
            0);
}

TEST_F(SpawnerTest, ResetAtTheLevelTimerLeavesThreePointsEmptyThenSpawnsAgain) {
  dilo->levelMidRooms = {Room("Mid", 1)};
  gen->currentLevelSO = dilo;
  spawner->EnableNormalSpawner();
  for (int i = 0; i < 20; ++i)
    spawner->GetObjectToSpawn();
  // Zeroing the counter alone restarts the empty stretch; the zone's set is not selected again.
  spawner->auto_startRoomsCounter = 0;
  // The level has mid rooms only, so the generator must take its start rooms as already made.
  gen->isStartRoomsCreated = true;
  std::vector<int> filled;
  for (int i = 0; i < 5; ++i) {
    gen->auto_spawnPoint = {10.0f * i, 0, 0};
    gen->CreateRoom();
    filled.push_back(gen->list_createdRooms.back()->transform().GetChild(1)->childCount());
  }
  // One point per room, so each entry is one room: three empty, then filled again.
  EXPECT_EQ(filled, (std::vector<int>{0, 0, 0, 1, 1}));
}

}  // namespace
