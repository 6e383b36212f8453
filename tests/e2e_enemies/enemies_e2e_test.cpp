// Headless runs of the executable on the three level types, each forced by the tester's
// switches and played by a script: the runner dodges the stampede's herd by changing lanes,
// outlives the boss until its life bar empties, and defeats a guard of the normal rooms with an
// attack. The scripts are not written by hand for one seed and today's rooms: a run is first
// watched (its script adds state dumps, and for the lane levels the runner takes no hit), its
// moves are planned from what the dumps show, and the planned script is then played for real.
// Several seeds are played, each in a data folder of its own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ExeRunner.h"
#include "RunPlanner.h"
#include "support/TestEngine.h"

namespace {

using run_planner::Frame;

constexpr double kLevelFrom = 12.5;  // the forced level starts about 13.2 s in, past the menu

class EnemiesE2eTest : public ::testing::TestWithParam<int> {
 protected:
  int seed() const { return GetParam(); }
  // Every run starts from a fresh data folder, so that what one run saved never changes the next.
  nlohmann::json Run(const std::string& name, double seconds, const std::string& script,
                     const std::string& levelType, const std::string& extra = "") {
    folders_.push_back(std::make_unique<testing_support::TempDir>());
    lastFolder_ = folders_.back()->path();
    return RunHeadless(
        lastFolder_, name, seconds, kMenuToRun + script, seed(),
        "--service ads.fill=false --service tester.gameplayMode=" + levelType + extra);
  }
  // The same, with a dump every twentieth of a second from the level's start; returns the
  // frames.
  std::vector<Frame> Watch(const std::string& name, double seconds, const std::string& moves,
                           const std::string& levelType, const std::string& extra = "") {
    const std::string file = "/dumps-" + name + ".jsonl";
    folders_.push_back(std::make_unique<testing_support::TempDir>());
    const std::string dumps = folders_.back()->path() + file;
    Run(name, seconds, moves + run_planner::DumpLines(dumps, kLevelFrom, seconds - 0.05), levelType,
        extra);
    return run_planner::ReadFrames(dumps);
  }

  // Plans the lane changes of a whole lane level: the level is watched with the runner out of
  // reach and the changes planned from what came. A move can change what follows (a guard
  // thrown off his bike pays a burst, which draws), so the plan is watched again: where
  // something still reaches the runner, the plan is kept up to a moment before and planned
  // anew from there.
  std::string PlanLaneLevel(const std::string& name, double seconds, const std::string& type,
                            const std::string& mode, bool jumps) {
    std::string moves;
    int from = -1, startLane = 1;
    for (int round = 0; round < 7; ++round) {
      const std::vector<Frame> frames =
          Watch(name + "-watch" + std::to_string(round), seconds, moves, mode,
                " --service tester.runnerCannotDie=true");
      const int first = run_planner::FirstFrameOfLevel(frames, type);
      EXPECT_GE(first, 0) << "the " << type << " level never started (seed " << seed() << ")";
      if (first < 0) return "";
      // The level's own frames: from its start (controls on a little later) to its end room.
      std::vector<Frame> level(frames.begin() + first, frames.end());
      for (size_t i = 0; i < level.size(); ++i)
        if (level[i].type != type) {
          level.resize(i);
          break;
        }
      constexpr int kControls = 6;  // frames from the level's start until its controls are on
      if (from < 0) {
        from = kControls;
      } else {
        const int touched = run_planner::FirstTouch(level, kControls);
        if (touched < 0) return moves;
        // Back a second and a half, to a moment the runner stands in a lane.
        from = std::max(kControls, touched - 30);
        while (from > kControls && run_planner::SettledLane(level[from]) < 0)
          --from;
        startLane = from > kControls ? run_planner::SettledLane(level[from]) : 1;
      }
      run_planner::LanePlan plan =
          run_planner::PlanLaneChanges(level, from, std::max(startLane, 0), jumps);
      // Stuck: plan anew from further back.
      for (int back = 0; plan.stuckAt >= 0 && from > kControls && back < 3; ++back) {
        from = std::max(kControls, from - 40);
        while (from > kControls && run_planner::SettledLane(level[from]) < 0)
          --from;
        startLane = from > kControls ? run_planner::SettledLane(level[from]) : 1;
        plan = run_planner::PlanLaneChanges(level, from, std::max(startLane, 0), jumps);
      }
      EXPECT_LT(plan.stuckAt, 0) << "no free lane at " << plan.stuckAt << " s (seed " << seed()
                                 << ")\n"
                                 << moves;
      if (plan.stuckAt >= 0) return moves;
      moves = run_planner::LinesBefore(moves, level[from].t) + plan.script;
    }
    ADD_FAILURE() << "something still reaches the runner (seed " << seed() << ")\n" << moves;
    return moves;
  }

  std::vector<std::unique_ptr<testing_support::TempDir>> folders_;
  std::string lastFolder_;
};

int SwipeCount(const std::string& script) {
  int n = 0;
  for (size_t at = script.find("swipe"); at != std::string::npos; at = script.find("swipe", at + 1))
    ++n;
  return n;
}

TEST_P(EnemiesE2eTest, SwipesDodgeTheStampedesHerd) {
  nlohmann::json still = Run("herd-still", 24, "", "ForceStampede");
  ASSERT_EQ(still["game"]["level"]["type"], "stampede");
  EXPECT_TRUE(still["game"]["runner"]["dead"].get<bool>()) << "the herd knocks a runner who stays";
  EXPECT_GT(still["game"]["level"]["stampede"]["spawned"].get<int>(), 0);

  const std::string dodges = PlanLaneLevel("herd", 38, "stampede", "ForceStampede", false);
  EXPECT_GE(SwipeCount(dodges), 3) << dodges;
  nlohmann::json dodged = Run("herd-dodged", 50, dodges, "ForceStampede");
  EXPECT_FALSE(dodged["game"]["runner"]["dead"].get<bool>()) << dodges;
  EXPECT_EQ(dodged["game"]["run"]["levelsCompleted"], 1) << "the whole stampede outrun";
  EXPECT_GE(dodged["game"]["level"]["stampede"]["spawned"].get<int>(), 10);
  EXPECT_TRUE(dodged["game"]["level"]["stampede"]["spawningFinished"].get<bool>());
}

TEST_P(EnemiesE2eTest, TheBossLifeBarEmptiesAndEndsTheLevel) {
  const std::string dodges = PlanLaneLevel("boss", 58, "boss", "ForceBoss", true);
  EXPECT_GE(SwipeCount(dodges), 3) << dodges;
  // The boss smashes what the runner dodged, a step of its life bar each, before the level's
  // timer is up.
  const std::vector<Frame> frames = Watch("boss-played", 58, dodges, "ForceBoss");
  ASSERT_FALSE(frames.empty());
  int emptied = -1;
  for (size_t i = 0; i < frames.size() && emptied < 0; ++i)
    if (frames[i].type == "boss" && frames[i].game["level"]["boss"]["lifeStepsLeft"] == 0)
      emptied = static_cast<int>(i);
  ASSERT_GE(emptied, 0) << "the life bar never emptied (seed " << seed() << ")\n" << dodges;
  const nlohmann::json& level = frames[emptied].game["level"];
  EXPECT_FALSE(frames[emptied].dead);
  EXPECT_TRUE(level["boss"]["spawningFinished"].get<bool>()) << "an empty bar ends the spawns";
  EXPECT_TRUE(level["timer"]["running"].get<bool>());
  EXPECT_LT(level["timer"]["elapsed"].get<double>(), level["timer"]["seconds"].get<double>());
  // The roadside items keep coming, with a falling tree now and then.
  const nlohmann::json& items = level["bossItems"];
  EXPECT_GT(items["alive"].get<int>(), 0);
  EXPECT_GE(items["trees"].get<int>(), 1);
  EXPECT_LE(items["sinceLastTree"].get<int>(), 25);
  EXPECT_EQ(level["miniBoss"]["active"], "none");

  // The level ends early: the corridor comes, and the runner is still up at the end.
  bool corridor = false;
  for (size_t i = emptied; i < frames.size(); ++i)
    corridor = corridor || frames[i].type == "corridor";
  EXPECT_TRUE(corridor) << "no corridor after the boss level (seed " << seed() << ")";
  const Frame& last = frames.back();
  EXPECT_FALSE(last.dead);
  EXPECT_GE(last.game["run"]["levelsCompleted"].get<int>(), 1);
}

// A normal level played by reacting to each fall: the next run jumps, slides or attacks just
// before the moment the last one fell, until the runner has passed its first guard.
TEST_P(EnemiesE2eTest, AnAttackDefeatsAGuardOfTheNormalRooms) {
  constexpr double kSeconds = 19;
  std::string moves;
  std::vector<Frame> frames = Watch("guard", kSeconds, moves, "ForceNormal");
  bool attackedAGuard = false;
  for (int round = 0; round < 8; ++round) {
    ASSERT_FALSE(frames.empty());
    ASSERT_GE(run_planner::FirstFrameOfLevel(frames, "normal"), 0);
    if (frames.back().game["run"]["enemiesDefeated"].get<int>() > 0) break;
    const int death = run_planner::FirstDeath(frames);
    ASSERT_GE(death, 0) << "neither down nor past a guard by " << kSeconds << " s (seed " << seed()
                        << ")\n"
                        << moves;
    const std::string move = run_planner::MoveFor(frames, death);
    if (move == "right" && !attackedAGuard) {
      // The runner who does not attack is stopped by the guard.
      EXPECT_EQ(frames[death].game["run"]["enemiesDefeated"], 0);
      attackedAGuard = true;
    }
    // The move comes a moment before the fall; the first lead that carries the runner on wins.
    bool passed = false;
    for (double lead : {0.3, 0.45, 0.2, 0.6, 0.12}) {
      char line[48];
      std::snprintf(line, sizeof line, "%.2f swipe %s\n", frames[death].t - lead, move.c_str());
      std::vector<Frame> tried = Watch("guard-try", kSeconds, moves + line, "ForceNormal");
      const int next = run_planner::FirstDeath(tried);
      if (next < 0 || tried[next].t > frames[death].t + 0.15) {
        moves += line;
        frames = std::move(tried);
        passed = true;
        break;
      }
    }
    ASSERT_TRUE(passed) << "nothing saved the runner at " << frames[death].t << " s (seed "
                        << seed() << ")\n"
                        << moves;
  }
  EXPECT_TRUE(attackedAGuard) << "the runner never met a guard (seed " << seed() << ")";
  nlohmann::json attacked = Run("guard-falls", kSeconds, moves, "ForceNormal");
  EXPECT_GE(attacked["game"]["run"]["enemiesDefeated"].get<int>(), 1) << moves;
  EXPECT_EQ(attacked["game"]["run"]["bonusScore"].get<int>(),
            100 * attacked["game"]["run"]["enemiesDefeated"].get<int>())
      << "the guard's bonus, once for each guard";
}

INSTANTIATE_TEST_SUITE_P(Seeds, EnemiesE2eTest, ::testing::Values(7, 12, 31));

TEST(MiniBossesE2eTest, TheZonesMiniBossesChaseAndPauseWhenTheRunnerFalls) {
  for (const auto& [zone, kind] : {std::pair{4, "rex"}, std::pair{3, "velos"}}) {
    const std::string force =
        "--service ads.fill=false --service tester.gameplayMode=ForceNormal"
        " --service tester.normalMode=ForceOneLevel --service tester.normalLevelToForce=" +
        std::to_string(zone);
    testing_support::TempDir first, second;
    nlohmann::json chase =
        RunHeadless(first.path(), std::string("chase-") + kind, 14, kMenuToRun, 7, force);
    const auto& miniBoss = chase["game"]["level"]["miniBoss"];
    EXPECT_EQ(miniBoss["active"], kind);
    EXPECT_EQ(miniBoss["phase"], "chasing") << kind;
    nlohmann::json fallen =
        RunHeadless(second.path(), std::string("fallen-") + kind, 17, kMenuToRun, 7, force);
    EXPECT_TRUE(fallen["game"]["runner"]["dead"].get<bool>()) << kind;
    EXPECT_EQ(fallen["game"]["level"]["miniBoss"]["phase"], "paused") << kind;
    EXPECT_GE(fallen["game"]["level"]["miniBoss"]["lunges"].get<int>(), 1) << kind;
  }
}

}  // namespace
