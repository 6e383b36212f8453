// The boss level's items spawner on a real pooling spawner, with the coin flips scripted: when
// the specials come (never with fewer than five normal items between two), which danger icons
// they show and for how long, and the cycle holding while the boss rooms stand still.

#include <string>
#include <vector>

#include "EnemiesFixture.h"
#include "engine/core/Random.h"
#include "engine/pools/Pools.h"
#include "engine/pools/Spawner.h"
#include "game/run/UBossItemsSpawner.h"
#include "game/run/UGameplayLevelGenerator.h"

using engine::GameObject;
using engine::Random;
using u_boss_items_spawner::UBossItemsSpawner;

namespace {

class BossItemsTest : public EnemiesTest {
 protected:
  BossItemsTest() {
    normal = {"Item_Crate", [](GameObject&) {}};
    left = {"Item_TreeLeft", [](GameObject&) {}};
    right = {"Item_TreeRight", [](GameObject&) {}};
    auto* roomsGo = GameObject::Create("BossRooms");
    rooms = roomsGo->AddComponent<u_gameplay_level_generation::UGameplayLevelGenerator>();
    rooms->isStartScroll = true;
    auto* go = GameObject::Create("Items");
    go->SetActive(false);
    items = go->AddComponent<UBossItemsSpawner>();
    items->spawnerItems = go->AddComponent<engine::Spawner>();
    items->spawnerItems->pool = "PoolTestItems";
    items->spawnerItems->interval = 1;
    items->array_normalItems = {&normal};
    items->array_specialItems = {&left, &right};
    items->bossLevelGenRef = rooms;
    for (int i = 0; i < 3; ++i) {
      icons[i] = GameObject::Create("Icon" + std::to_string(i));
      items->array_dangerIcons[i] = icons[i];
    }
    items->spawnerItems->onSpawn.AddListener(
        [this](GameObject* go) { names.push_back(go ? go->name() : "null"); });
    go->SetActive(true);
  }

  // One spawn's draws: the spawner's pick among its templates, then the items spawner's flip.
  static void Script(const std::vector<int>& flips, bool rightTree = false) {
    for (int flip : flips)
      Random::Script({rightTree ? 0xFFFFFFFFu : 0u, Random::RawFor(flip, 0, 2)});
  }

  bool Shown(int icon) const { return icons[icon]->activeSelf(); }
  bool IsSpecial(const std::string& name) const { return name.starts_with("Item_Tree"); }

  engine::Prefab normal, left, right;
  u_gameplay_level_generation::UGameplayLevelGenerator* rooms = nullptr;
  UBossItemsSpawner* items = nullptr;
  GameObject* icons[3] = {};
  std::vector<std::string> names;
};

}  // namespace

TEST_F(BossItemsTest, SpecialsComeAfterTheSixthNormalItemOnAWinningFlip) {
  // Flips per spawn and the spawns (0-based) that must be special.
  const struct {
    const char* what;
    std::vector<int> flips;
    std::vector<int> specials;
  } cases[] = {
      {"every flip wins", std::vector<int>(20, 1), {7, 13, 19}},
      {"no flip wins", std::vector<int>(20, 0), {}},
      {"wins only before the counter passes 5", {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}, {}},
      {"a late win", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}, {10}},
      {"the special's own flip does not count",
       {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1},
       {7, 13}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    items->gameObject().SetActive(false);
    items->gameObject().SetActive(true);
    items->auto_specialCounter = 0;
    items->auto_isNextSpecial = false;
    names.clear();
    Random::ClearScript();
    Script(c.flips);
    items->StartItemSpawner();
    RunFrames(static_cast<int>(c.flips.size() - 1) * 60 + 30);
    ASSERT_EQ(names.size(), c.flips.size());
    EXPECT_EQ(Random::ScriptLeft(), 0);
    std::vector<int> specials;
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
      if (IsSpecial(names[i])) specials.push_back(i);
    EXPECT_EQ(specials, c.specials);
    engine::Pools::DespawnAllPools();
  }
}

TEST_F(BossItemsTest, AtLeastFiveNormalItemsBetweenTwoSpecialsAndTheCountCarriesOver) {
  Random::Seed(99);
  items->StartItemSpawner();
  int last = -1, specials = 0;
  for (int i = 0; i < 300; ++i) {
    if (i == 150) {  // the next boss level: the count is not reset
      items->gameObject().SetActive(false);
      items->gameObject().SetActive(true);
      items->StartItemSpawner();
    } else {
      RunFrames(60);
    }
  }
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    if (!IsSpecial(names[i])) continue;
    if (last >= 0) {
      EXPECT_GE(i - last - 1, 5) << "spawn " << i;
    }
    last = i;
    ++specials;
  }
  EXPECT_GT(specials, 10);
  EXPECT_EQ(items->auto_specialsSpawned, specials);
}

TEST_F(BossItemsTest, DangerIconsShowTheCentreAndTheSpecialsSideForTwoRealSeconds) {
  const struct {
    bool rightTree;
    bool leftShown, rightShown;
  } cases[] = {{false, true, false}, {true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rightTree ? "right tree" : "left tree");
    items->auto_specialCounter = 6;
    names.clear();
    Script({1}, c.rightTree);  // a normal item whose flip makes the next one special
    Script({0}, c.rightTree);  // the special
    items->StartItemSpawner();
    EXPECT_FALSE(Shown(0) || Shown(1) || Shown(2)) << "nothing shows before the special";
    RunFrames(90);
    ASSERT_EQ(names.size(), 2u);
    ASSERT_TRUE(IsSpecial(names[1]));
    EXPECT_EQ(Shown(0), c.leftShown);
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(Shown(2), c.rightShown);
    rooms->isStartScroll = false;        // no more items while the icons count down
    gm->timerRef->DoSlowMo(0.1f, 2.5f);  // slow game time: the icons count real seconds
    RunSeconds(1.3);                     // 1.8 s since the special came
    EXPECT_TRUE(Shown(1));
    RunSeconds(0.4);
    EXPECT_FALSE(Shown(0) || Shown(1) || Shown(2));
    RunSeconds(0.8);  // the slow motion ends
    rooms->isStartScroll = true;
    engine::Pools::DespawnAllPools();
  }
}

TEST_F(BossItemsTest, SwitchingOffHidesTheIconsAndStopsTheItems) {
  items->auto_specialCounter = 6;
  Script({1, 0});
  items->StartItemSpawner();
  RunFrames(90);
  ASSERT_TRUE(Shown(1));
  items->gameObject().SetActive(false);
  EXPECT_FALSE(Shown(0) || Shown(1) || Shown(2));
  EXPECT_FALSE(items->spawnerItems->isPlaying());
  items->gameObject().SetActive(true);
  RunFrames(120);
  EXPECT_EQ(names.size(), 2u) << "the items wait for the next boss entry";
}

TEST_F(BossItemsTest, TheCycleHoldsWhileTheBossRoomsStandStill) {
  items->StartItemSpawner();
  RunFrames(150);
  EXPECT_EQ(names.size(), 3u);
  rooms->isStartScroll = false;  // the runner is down
  RunFrames(300);
  EXPECT_EQ(names.size(), 3u) << "nothing piles up at the spawn point";
  rooms->isStartScroll = true;  // revived
  RunFrames(1);
  EXPECT_EQ(names.size(), 4u);
}
