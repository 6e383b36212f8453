// The boss level's spawner: which boss comes and with which hit force in every mode, the life
// bar's five steps, and where the lane spawns go.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "EnemiesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/pools/Pools.h"
#include "engine/pools/Spawner.h"
#include "engine/ui/Image.h"
#include "game/foundation/MyRandomIntNoRepeat.h"
#include "game/run/UBossSpawner.h"

namespace {

using engine::GameObject;
using u_boss_spawner::UBossSpawner;

const char* const kZones[4] = {"qz1_valley", "qz1_dilo", "qz1_velo", "qz1_rex"};
const float kForces[4] = {900, 800, 750, 1100};

engine::Prefab Plain(const std::string& name) {
  return {name, [](GameObject&) {}};
}

class BossSpawnerTest : public EnemiesTest {
 protected:
  BossSpawnerTest() {
    gm->bossIntNoRepeat = gmGo->AddComponent<MyRandomIntNoRepeat>();
    go = GameObject::Create("BossSpawner");
    go->SetActive(false);
    sp = go->AddComponent<UBossSpawner>();
    for (int i = 0; i < 4; ++i) {
      sp->array_dinosBosses.push_back(GameObject::Create("Boss" + std::to_string(i)));
      sp->array_dinosZonesSo.push_back(kZones[i]);
      sp->array_dinosHitForce.push_back(kForces[i]);
    }
    for (auto& row : sp->array_dificultyLevels)
      row = {1, 1.5f, 12};
    sp->array_linesRef = {-1.3f, 0, 1.3f};
    sp->array_obstaclesToSpawnSmall = {&rock};
    sp->array_obstaclesToSpawnBig = {&barricade};
    sp->array_ambarsToSpawn = {&ambar};
    sp->array_coinsToSpawn = {&coin};
    sp->spawneGoRef = GameObject::Create("SpawnPoint");
    sp->spawnerBossObstacles = sp->spawneGoRef->AddComponent<engine::Spawner>();
    sp->spawnerBossObstacles->pool = "BossSpawnerTest";
    sp->bossLifeFillbar = GameObject::Create("Bar")->AddComponent<engine::Image>();
  }
  void Own(std::initializer_list<int> zones) {
    for (int z : zones)
      prefs->SetOwnedZone(kZones[z], true);
  }
  // One boss level: the spawner switched on (the boss chosen), then off.
  int Level() {
    go->SetActive(true);
    const int chosen = sp->auto_selectedBossInt;
    EXPECT_EQ(sp->auto_selectedBossGo, sp->array_dinosBosses[chosen]);
    EXPECT_TRUE(sp->auto_selectedBossGo->activeSelf());
    EXPECT_FLOAT_EQ(sp->auto_hitForceToUse, kForces[chosen]) << "the chosen boss's own force";
    go->SetActive(false);
    return chosen;
  }

  engine::Prefab rock = Plain("Rock"), barricade = Plain("Barricade"), ambar = Plain("Ambar"),
                 coin = Plain("Coin");
  GameObject* go = nullptr;
  UBossSpawner* sp = nullptr;
};

TEST_F(BossSpawnerTest, TheBossAndItsHitForceInEveryMode) {
  struct Case {
    BossMode mode;
    int forced;
    std::vector<int> owned;
    std::set<int> allowed;
  };
  const Case cases[] = {
      {BossMode::ForceOneBoss, 2, {0}, {2}},  // its zone need not be owned
      {BossMode::ForceOneBoss, 9, {0}, {0}},  // a stored index out of range: the first
      {BossMode::ForceOneBoss, -1, {0}, {0}}, {BossMode::ForceRandomBoss, 0, {0}, {0, 1, 2, 3}},
      {BossMode::Auto, 0, {0}, {0}},  // one owned zone: always its boss
      {BossMode::Auto, 0, {}, {0}},   // none owned: the first, not a crash
      {BossMode::Auto, 0, {0, 3}, {0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " forced " << c.forced
                                    << " owned " << c.owned.size());
    for (const char* zone : kZones)
      prefs->SetOwnedZone(zone, false);
    for (int z : c.owned)
      Own({z});
    gm->bossMode = c.mode;
    gm->bossDinoToForce = c.forced;
    int previous = -1;
    for (int level = 0; level < 6; ++level) {
      const int chosen = Level();
      EXPECT_TRUE(c.allowed.count(chosen)) << "boss " << chosen;
      if (c.mode == BossMode::Auto && c.owned.size() >= 2) {
        EXPECT_NE(chosen, previous) << "no repeat with two or more owned";
      }
      previous = chosen;
    }
  }
}

TEST_F(BossSpawnerTest, TheFifthBlowEmptiesTheBarAndLaterOnesDoNoHarm) {
  Own({0});
  go->SetActive(true);
  sp->StartSpawnBossObstacles();
  const float steps[] = {0.8f, 0.6f, 0.4f, 0.2f};
  for (float left : steps) {
    sp->RestBossLife();
    EXPECT_NEAR(sp->bossLifeFillbar->fillAmount(), left, 1e-4f);
    EXPECT_FALSE(sp->auto_isSpawningFinished);
    EXPECT_TRUE(sp->IsCalling("SpawnBossObstacle"));
  }
  sp->RestBossLife();
  EXPECT_LE(sp->bossLifeFillbar->fillAmount(), 0.01f);
  EXPECT_TRUE(sp->auto_isSpawningFinished);
  EXPECT_FALSE(sp->IsCalling("SpawnBossObstacle")) << "an empty bar stops the spawns";
  sp->RestBossLife();
  sp->RestBossLife();
  EXPECT_GE(sp->bossLifeFillbar->fillAmount(), 0.0f);
  // A revive after the bar emptied leaves the spawns stopped.
  sp->RestartBoss();
  sp->SetBossDificulty();
  sp->UnPauseBoss();
  EXPECT_FALSE(sp->IsCalling("SpawnBossObstacle"));
}

TEST_F(BossSpawnerTest, LaneSpawnsKeepTheirLanesAndCooldowns) {
  Own({0});
  go->SetActive(true);
  // Each spawn of the loop, as the lanes it filled with what.
  std::vector<std::map<float, std::string>> spawns(1);
  sp->spawnerBossObstacles->onSpawn.AddListener([&](GameObject* o) {
    spawns.back()[o->transform().position().z] = o->name();
    engine::Pools::Get("BossSpawnerTest").Despawn(o);
  });
  for (int i = 0; i < 400; ++i) {
    sp->SpawnBossObstacle();
    spawns.emplace_back();
  }
  spawns.pop_back();
  int firstBig = -1, firstAmbar = -1;
  for (int i = 0; i < static_cast<int>(spawns.size()); ++i) {
    const auto& lanes = spawns[i];
    std::map<std::string, int> kinds;
    for (const auto& [z, name] : lanes)
      ++kinds[name];
    if (kinds.count("Barricade")) {
      if (firstBig < 0) firstBig = i;
      // A big obstacle takes lanes 0 and 2; its coin, if any, is in lane 1.
      EXPECT_EQ(lanes.at(-1.3f), "Barricade");
      EXPECT_EQ(lanes.at(1.3f), "Barricade");
      if (lanes.count(0.0f)) {
        EXPECT_EQ(lanes.at(0.0f), "Coin");
      }
    } else {
      if (kinds.count("Ambar") && firstAmbar < 0) firstAmbar = i;
      ASSERT_GE(lanes.size(), 1u);
      ASSERT_LE(lanes.size(), 2u) << "one lane spawn and at most its coin, in another lane";
      EXPECT_LE(kinds["Coin"], 1);
      EXPECT_EQ(kinds["Rock"] + kinds["Ambar"], 1);
    }
  }
  // With the cooldowns 3 and 5: the first big obstacle at the fifth spawn at the earliest, the
  // first ambar at the seventh.
  EXPECT_GE(firstBig, 4);
  EXPECT_GE(firstAmbar, 6);
  EXPECT_GE(firstBig, 0) << "a big obstacle comes in 400 spawns";
  EXPECT_GE(firstAmbar, 0);
}

}  // namespace
