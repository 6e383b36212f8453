/*
 * Drives the level chooser through direct Check() calls and asserts which zone, which valley
 * variation and which mini boss come out. The fixture builds five zones and a three-entry valley
 * path, then wires generator, spawner and checker together. A test first sets ownership and the
 * stored zone in prefs, or a force mode on gm, and then calls Check() once per level. The checker
 * keeps the last zone and the path position between calls, so the order of calls within a test
 * matters. The last two tests run ShuffleExtension alone on plain containers.
 */
#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "game/foundation/MyRandomIntNoRepeat.h"
#include "game/run/MyLevelsChecker.h"
#include "game/run/ShuffleExtension.h"
#include "game/run/UEnemySpawner.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "rooms/RoomsFixture.h"

using u_enemy_spawner::UEnemySpawner;
using u_gameplay_level_generation::UGameplayLevelGenerator;

namespace {

class LevelChoiceTest : public RoomsTest {
 protected:
  LevelChoiceTest() {
    // The position in this list is the zone number used throughout, for example 0 for the valley
    // and 4 for rex, so reordering it changes what the tests mean.
    const char* ids[5] = {"qz1_valley", "qz1_brachi", "qz1_dilo", "qz1_velo", "qz1_rex"};
    for (int i = 0; i < 5; ++i)
      zones[i] = Level(ids[i]);
    for (const char* var : {"para", "galli", "trike"})
      path.push_back(Level("qz1_valley", var));

    auto* genGo = engine::GameObject::Create("NormalLevelGen");
    gen = genGo->AddComponent<UGameplayLevelGenerator>();
    gen->levelPool = "PoolTestRooms";
    auto* spawnerGo = engine::GameObject::Create("NormalSpawner");
    spawner = spawnerGo->AddComponent<UEnemySpawner>();
    auto* go = engine::GameObject::Create("NormalLevelChecker");
    checker = go->AddComponent<MyLevelsChecker>();
    checker->levelGenRef = gen;
    checker->enemySpawnerRef = spawner;
    // Checker and spawner point at each other, so both components have to exist before this link
    // can be made.
    spawner->normalLevelChecker = checker;
    for (int i = 0; i < 5; ++i)
      checker->array_levelsSoNormal[i] = zones[i];
    // The fixture's own path keeps the original order, which lets walked levels be compared with
    // it after the checker has shuffled its array.
    checker->array_valleyLevelsPath = path;
    velo = engine::GameObject::Create("MiniVelo");
    rex = engine::GameObject::Create("MiniRex");
    checker->miniVeloBossGo = velo;
    checker->miniRexBossGo = rex;
  }
  // The selected zone need not be in the owned list: Own({}, 0) relies on the valley being
  // playable without ownership.
  void Own(std::initializer_list<int> owned, int selected) {
    for (int i : owned)
      prefs->SetOwnedZone(zones[i]->levelID, true);
    prefs->SetZonePlayWith(zones[selected]->levelID);
  }
  // Compares pointers, not IDs, and gives -1 for a level that is none of the five zones, such as a
  // valley variation.
  int ZoneIndex(const LevelsSO* so) const {
    for (int i = 0; i < 5; ++i)
      if (zones[i] == so) return i;
    return -1;
  }
  int PathIndex(const LevelsSO* so) const {
    for (size_t i = 0; i < path.size(); ++i)
      if (path[i] == so) return static_cast<int>(i);
    return -1;
  }

  std::array<LevelsSO*, 5> zones{};
  std::vector<const LevelsSO*> path;
  UGameplayLevelGenerator* gen = nullptr;
  UEnemySpawner* spawner = nullptr;
  MyLevelsChecker* checker = nullptr;
  engine::GameObject* velo = nullptr;
  engine::GameObject* rex = nullptr;
};

TEST_F(LevelChoiceTest, ValleyOnlyWalksThePathAndReshufflesAtItsEnd) {
  Own({}, 0);
  std::vector<const LevelsSO*> walked;
  for (int level = 0; level < 4; ++level) {
    if (level == 3) {
      // After three levels the counter stands at 2, the entry just used rather than the next one;
      // the fourth call finds the end and wraps to 0.
      EXPECT_EQ(checker->auto_valleyVarsCounter, 2);
    }
    checker->Check();
    EXPECT_EQ(checker->auto_selectedNormalSo, zones[0]);
    EXPECT_EQ(gen->currentLevelSO, checker->auto_selectedVariationSo);
    walked.push_back(gen->currentLevelSO);
  }
  // The first three are the path in order; the fourth is entry 0 of the reshuffled path.
  EXPECT_EQ(walked[0], path[0]);
  EXPECT_EQ(walked[1], path[1]);
  EXPECT_EQ(walked[2], path[2]);
  EXPECT_EQ(checker->auto_valleyVarsCounter, 0);
  // The order is random by now, so the expected level is read from the checker's array.
  EXPECT_EQ(walked[3], checker->array_valleyLevelsPath[0]);
  // A set drops duplicates, so three distinct entries out of three show that each variation
  // survived the reshuffle.
  std::set<const LevelsSO*> entries(checker->array_valleyLevelsPath.begin(),
                                    checker->array_valleyLevelsPath.end());
  EXPECT_EQ(entries.size(), 3u);  // reshuffled, nothing lost
}

TEST_F(LevelChoiceTest, SelectedZoneComesFirstAndIsNotRepeatedNext) {
  // Only zones 0 and 2 are available, so the ban on repeats forces the order 2, 0, 2 whatever the
  // random draw.
  Own({2}, 2);
  checker->Check();
  EXPECT_EQ(checker->auto_selectedNormalSo, zones[2]);
  EXPECT_EQ(gen->currentLevelSO, zones[2]);
  EXPECT_EQ(checker->auto_levelPlayWith, "qz1_dilo");
  checker->Check();
  EXPECT_EQ(checker->auto_selectedNormalSo, zones[0]);
  // The first valley level of a run that began elsewhere takes path entry 1.
  EXPECT_EQ(gen->currentLevelSO, path[1]);
  checker->Check();
  EXPECT_EQ(checker->auto_selectedNormalSo, zones[2]);
}

TEST_F(LevelChoiceTest, OwnedZonesAlternateNeverTwiceInARow) {
  Own({1, 2, 3, 4}, 4);
  // No zone has index -1, so the comparison with the previous zone holds on the first level too.
  int previous = -1;
  std::set<int> seen;
  for (int level = 0; level < 40; ++level) {
    checker->Check();
    const int zone = ZoneIndex(checker->auto_selectedNormalSo);
    ASSERT_GE(zone, 0);
    if (level == 0) {
      EXPECT_EQ(zone, 4);
    }
    EXPECT_NE(zone, previous);
    previous = zone;
    seen.insert(zone);
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(LevelChoiceTest, UnownedZonesAreNeverChosenInAuto) {
  // Zone 3 is owned but not selected, so it must turn up by ownership alone or not at all, while
  // 1, 2 and 4 are ruled out.
  Own({3}, 0);
  for (int level = 0; level < 20; ++level) {
    checker->Check();
    const int zone = ZoneIndex(checker->auto_selectedNormalSo);
    EXPECT_TRUE(zone == 0 || zone == 3) << zone;
  }
}

TEST_F(LevelChoiceTest, MiniBossesFollowTheChosenZone) {
  struct Case {
    int zone;
    bool velo, rex;
  };
  // One checker serves all cases. The boss zones come first so that zone 0, coming right after
  // rex, shows that an earlier boss is switched off again.
  for (Case c : {Case{3, true, false}, Case{4, false, true}, Case{0, false, false},
                 Case{1, false, false}, Case{2, false, false}}) {
    gm->normalMode = NormalMode::ForceOneLevel;
    gm->normalLevelToForce = c.zone;
    checker->Check();
    EXPECT_EQ(checker->auto_isMiniVelo, c.velo) << c.zone;
    EXPECT_EQ(checker->auto_isMiniRex, c.rex) << c.zone;
    EXPECT_EQ(velo->activeSelf(), c.velo) << c.zone;
    EXPECT_EQ(rex->activeSelf(), c.rex) << c.zone;
  }
}

TEST_F(LevelChoiceTest, FirstValleyLevelTakesPathEntryZero) {
  Own({1}, 0);
  checker->Check();
  EXPECT_EQ(gen->currentLevelSO, path[0]);
  // The spawner is given the zone itself, while the generator gets the variation chosen within it.
  EXPECT_EQ(spawner->auto_currentLevelSo, zones[0]);
}

TEST_F(LevelChoiceTest, ForcedRandomLevelUsesAllFiveZones) {
  gm->normalMode = NormalMode::ForceRandomLevel;
  std::set<int> seen;
  for (int level = 0; level < 40; ++level) {
    checker->Check();
    seen.insert(ZoneIndex(checker->auto_selectedNormalSo));
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(LevelChoiceTest, BadStoredZoneOrForcedIndexFallsBackToTheValley) {
  prefs->SetZonePlayWith("qz9_nowhere");
  checker->Check();
  EXPECT_EQ(checker->auto_selectedNormalSo, zones[0]);
  gm->normalMode = NormalMode::ForceOneLevel;
  // Valid zones run from 0 to 4, so 7 is out of range. Both fallbacks must also log the offending
  // value.
  gm->normalLevelToForce = 7;
  checker->Check();
  EXPECT_EQ(checker->auto_selectedNormalSo, zones[0]);
  EXPECT_TRUE(engine::Log::Contains("qz9_nowhere"));
  EXPECT_TRUE(engine::Log::Contains("forced zone 7"));
}

TEST_F(LevelChoiceTest, TestingVariationFillsThePathOnReshuffle) {
  checker->isTestingVars = true;
  checker->levelVarToTest = path[2];
  checker->ShuffleValleyLevelsPath();
  // In testing mode the shuffle overwrites each entry with the tested variation, so the path keeps
  // its length but loses its variety.
  for (const LevelsSO* so : checker->array_valleyLevelsPath)
    EXPECT_EQ(so, path[2]);
}

TEST_F(LevelChoiceTest, CheckStartsTheChain) {
  Own({}, 0);
  checker->Check();
  EXPECT_EQ(gen->list_createdRooms.size(), 6u);
  EXPECT_EQ(gen->list_createdRooms[0]->name(), "qz1_valley_start");
  EXPECT_FALSE(checker->isFirstLevel);
}

TEST(ShuffleExtensionTest, TwoElementsSwapOncePerStep) {
  for (int k = 0; k < 6; ++k) {
    std::vector<int> v{1, 2};
    ShuffleExtension::Shuffle(v, k);
    // An odd number of swaps leaves the pair reversed: k = 3 goes 1,2 to 2,1 to 1,2 to 2,1, so the
    // first element is 2.
    EXPECT_EQ(v[0], k % 2 ? 2 : 1) << k;
  }
}

TEST(ShuffleExtensionTest, KeepsEveryElementAndLeavesShortListsAlone) {
  std::array<int, 5> a{0, 1, 2, 3, 4};
  ShuffleExtension::Shuffle(a, 5);
  std::array<int, 5> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  // Sorting undoes whatever order the shuffle gave. The extra parentheses keep the macro from
  // splitting the braced list at its commas.
  EXPECT_EQ(sorted, (std::array<int, 5>{0, 1, 2, 3, 4}));
  std::vector<int> one{7}, none;
  ShuffleExtension::Shuffle(one, 5);
  ShuffleExtension::Shuffle(none, 5);
  EXPECT_EQ(one, std::vector<int>{7});
}

}  // namespace
