// Headless runs of the executable on the three level types, each forced by the tester's
// switches and played by a script of swipes: the runner dodges the stampede's herd by changing
// lanes, outlives the boss until its life bar empties, and defeats a guard of the normal rooms
// with an attack.
//
// With seed 7, no ad (so no start offer) and the way through the menu, a forced level is
// entered about 13.2 s after start; the scripts' times count from the program's start. The
// dodges were found by playing: each comes just before the blow it avoids.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ExeRunner.h"
#include "support/TestEngine.h"

namespace {

class EnemiesE2eTest : public ::testing::Test {
 protected:
  nlohmann::json Run(const std::string& name, double seconds, const std::string& script,
                     const std::string& levelType) {
    return RunHeadless(data.path(), name, seconds, kMenuToRun + script, 7,
                       "--service ads.fill=false --service tester.gameplayMode=" + levelType);
  }
  testing_support::TempDir data;
};

TEST_F(EnemiesE2eTest, SwipesDodgeTheStampedesHerd) {
  nlohmann::json still = Run("herd-still", 20, "", "ForceStampede");
  ASSERT_EQ(still["game"]["level"]["type"], "stampede");
  EXPECT_TRUE(still["game"]["runner"]["dead"].get<bool>()) << "the herd knocks a runner who stays";
  EXPECT_GT(still["game"]["level"]["stampede"]["spawned"].get<int>(), 0);

  const std::string dodges =
      "18.10 swipe right\n20.00 swipe left\n22.70 swipe right\n25.90 swipe left\n"
      "27.60 swipe right\n29.30 swipe left\n34.60 swipe right\n";
  nlohmann::json dodged = Run("herd-dodged", 50, dodges, "ForceStampede");
  EXPECT_FALSE(dodged["game"]["runner"]["dead"].get<bool>());
  EXPECT_EQ(dodged["game"]["run"]["levelsCompleted"], 1) << "the whole stampede outrun";
  EXPECT_GE(dodged["game"]["level"]["stampede"]["spawned"].get<int>(), 10);
  EXPECT_TRUE(dodged["game"]["level"]["stampede"]["spawningFinished"].get<bool>());
}

TEST_F(EnemiesE2eTest, TheBossLifeBarEmptiesAndEndsTheLevel) {
  const std::string dodges =
      "23.60 swipe right\n27.10 swipe left\n30.00 swipe right\n34.20 swipe left\n"
      "38.40 swipe left\n";
  // Five smashes of what the runner dodged, before the level's timer is up.
  nlohmann::json emptied = Run("boss-emptied", 38, dodges, "ForceBoss");
  ASSERT_EQ(emptied["game"]["level"]["type"], "boss");
  const auto& level = emptied["game"]["level"];
  EXPECT_FALSE(emptied["game"]["runner"]["dead"].get<bool>());
  EXPECT_EQ(level["boss"]["lifeStepsLeft"], 0);
  EXPECT_TRUE(level["boss"]["spawningFinished"].get<bool>()) << "an empty bar ends the spawns";
  EXPECT_TRUE(level["timer"]["running"].get<bool>());
  EXPECT_LT(level["timer"]["elapsed"].get<double>(), level["timer"]["seconds"].get<double>());
  // The roadside items keep coming, with a falling tree now and then.
  const auto& items = level["bossItems"];
  EXPECT_GT(items["alive"].get<int>(), 0);
  EXPECT_GE(items["trees"].get<int>(), 1);
  EXPECT_LE(items["sinceLastTree"].get<int>(), 25);
  EXPECT_EQ(level["miniBoss"]["active"], "none");

  nlohmann::json ended = Run("boss-ended", 52, dodges, "ForceBoss");
  EXPECT_EQ(ended["game"]["run"]["levelsCompleted"], 1);
  EXPECT_EQ(ended["game"]["level"]["type"], "corridor");
}

TEST_F(EnemiesE2eTest, AnAttackDefeatsAGuardOfTheNormalRooms) {
  const std::string jump = "14.30 swipe up\n";  // over the first hole
  nlohmann::json stopped = Run("guard-stops", 16.5, jump, "ForceNormal");
  ASSERT_EQ(stopped["game"]["level"]["type"], "normal");
  EXPECT_TRUE(stopped["game"]["runner"]["dead"].get<bool>()) << "the guard stops the runner";
  EXPECT_EQ(stopped["game"]["run"]["enemiesDefeated"], 0);

  // In a normal level a right swipe is the attack.
  nlohmann::json attacked = Run("guard-falls", 16.5, jump + "15.60 swipe right\n", "ForceNormal");
  EXPECT_FALSE(attacked["game"]["runner"]["dead"].get<bool>());
  EXPECT_EQ(attacked["game"]["run"]["enemiesDefeated"], 1);
  EXPECT_EQ(attacked["game"]["run"]["bonusScore"], 100) << "the guard's bonus, once";
}

TEST_F(EnemiesE2eTest, TheZonesMiniBossesChaseAndPauseWhenTheRunnerFalls) {
  for (const auto& [zone, kind] : {std::pair{4, "rex"}, std::pair{3, "velos"}}) {
    const std::string force =
        " --service tester.normalMode=ForceOneLevel"
        " --service tester.normalLevelToForce=" +
        std::to_string(zone);
    nlohmann::json chase =
        RunHeadless(data.path(), std::string("chase-") + kind, 14, kMenuToRun, 7,
                    "--service ads.fill=false --service tester.gameplayMode=ForceNormal" + force);
    const auto& miniBoss = chase["game"]["level"]["miniBoss"];
    EXPECT_EQ(miniBoss["active"], kind);
    EXPECT_EQ(miniBoss["phase"], "chasing") << kind;
    nlohmann::json bitten =
        RunHeadless(data.path(), std::string("bitten-") + kind, 17, kMenuToRun, 7,
                    "--service ads.fill=false --service tester.gameplayMode=ForceNormal" + force);
    EXPECT_TRUE(bitten["game"]["runner"]["dead"].get<bool>()) << kind;
    EXPECT_EQ(bitten["game"]["level"]["miniBoss"]["phase"], "paused") << kind;
    EXPECT_GE(bitten["game"]["level"]["miniBoss"]["lunges"].get<int>(), 1) << kind;
  }
}

}  // namespace
