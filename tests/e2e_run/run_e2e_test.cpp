// Headless runs of the executable through the gameplay scene: a run with no input ends at the
// game-over screen, which banks it in the save store; scripted swipes move the runner; the
// same seed and script give the same run.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "ExeRunner.h"
#include "support/TestEngine.h"

namespace {

// The intro and the loading screen take about 6.5 s; the menu's what's-new notice is closed and
// Play pressed, and after its fade and the loading screen the run's first level (it has lanes)
// is entered about 15 s from the program's start. Script times are counted from there.
constexpr double kInLevel = 15.2;

std::string At(double offset, const std::string& action) {
  return fmt::format("{:.2f} {}\n", kInLevel + offset, action);
}

class RunE2eTest : public ::testing::Test {
 protected:
  // Runs the game headless for `seconds` with an optional script; returns the dumped state.
  nlohmann::json Run(const std::string& name, double seconds, const std::string& script = "",
                     int seed = 7) {
    return RunIn(data, name, seconds, script, seed);
  }
  nlohmann::json RunIn(testing_support::TempDir& data, const std::string& name, double seconds,
                       const std::string& script, int seed) {
    // No ad fills, so no start offer: the first level starts at once, at the times above.
    return RunHeadless(data.path(), name, seconds, kMenuToRun + script, seed,
                       "--service ads.fill=false");
  }

  testing_support::TempDir data;
};

TEST_F(RunE2eTest, WithNoInputTheRunnerIsKnockedOutAndTheRunIsBanked) {
  nlohmann::json first = Run("first", 120);
  ASSERT_EQ(first["scene"], "2_QM_GamePlay");
  const auto& run = first["game"]["run"];
  EXPECT_TRUE(first["game"]["runner"]["dead"].get<bool>());
  EXPECT_EQ(run["collectedLifes"], 0);
  const int meters = run["runnedMeters"];
  EXPECT_GT(meters, 20);  // the opening stampede's herd knocks a runner that never dodges
  EXPECT_EQ(first["store"]["st_tdr"], meters);
  EXPECT_EQ(first["store"]["it_c"], run["collectedCoins"]);

  // A second run on the same save adds its distance and coins to what the first one saved.
  nlohmann::json second = Run("second", 120, "", 8);
  const auto& run2 = second["game"]["run"];
  EXPECT_EQ(second["store"]["st_tdr"], meters + run2["runnedMeters"].get<int>());
  EXPECT_EQ(second["store"]["it_c"],
            run["collectedCoins"].get<int>() + run2["collectedCoins"].get<int>());
}

TEST_F(RunE2eTest, SwipesChangeLanesJumpAndSlide) {
  nlohmann::json lanes = Run("lanes", kInLevel + 2,
                             At(0, "swipe right") + At(0.6, "swipe left") + At(1.2, "swipe left"));
  EXPECT_EQ(lanes["game"]["runner"]["lane"], 1);
  nlohmann::json right = Run("right", kInLevel + 1, At(0, "swipe right"));
  EXPECT_EQ(right["game"]["runner"]["lane"], 3);

  nlohmann::json jump = Run("jump", kInLevel + 0.25, At(0, "swipe up"));
  EXPECT_FALSE(jump["game"]["runner"]["grounded"].get<bool>());
  EXPECT_GT(jump["game"]["runner"]["y"].get<double>(), 0.2);

  nlohmann::json slide = Run("slide", kInLevel + 0.2, At(0, "swipe down"));
  EXPECT_TRUE(slide["game"]["runner"]["sliding"].get<bool>());
  EXPECT_TRUE(slide["game"]["runner"]["grounded"].get<bool>());
}

// The desktop habits of a run: Escape opens the pause panel and, on the panel, closes it again;
// losing the window's focus pauses the run as a phone does when the game goes to the background.
TEST_F(RunE2eTest, EscapeOpensAndClosesThePausePanelAndLosingFocusPauses) {
  auto shows = [](const nlohmann::json& state, const std::string& ending) {
    for (const auto& b : state["ui"]["buttons"])
      if (b.get<std::string>().ends_with(ending)) return true;
    return false;
  };
  const struct {
    const char* name;
    std::string script;
    bool paused;
  } cases[] = {
      {"escape", At(0.5, "key escape press"), true},
      {"escape-twice", At(0.5, "key escape press") + At(1.0, "key escape press"), false},
      {"focus", At(0.5, "focus lost"), true},
  };
  for (const auto& c : cases) {
    nlohmann::json state = Run(c.name, kInLevel + 1.5, c.script);
    ASSERT_EQ(state["scene"], "2_QM_GamePlay") << c.name;
    EXPECT_EQ(shows(state, "PanelPause/ButtonResume"), c.paused) << c.name << state["ui"].dump();
    EXPECT_EQ(shows(state, "Hud/Pause"), !c.paused) << c.name << state["ui"].dump();
  }
}

// A jump with a fast fall from its top that lands where two rooms meet once took the runner
// through the ground and below the world for good, the run counting on for ever.
TEST_F(RunE2eTest, AFastFallOverARoomSeamLandsOnTheTrack) {
  const std::string script = "31.3530 swipe up\n31.7347 swipe down\n";
  nlohmann::json landed = Run("landed", 32.0, script);
  EXPECT_TRUE(landed["game"]["runner"]["grounded"].get<bool>());
  EXPECT_GT(landed["game"]["runner"]["y"].get<double>(), -0.05);

  // The run then ends as runs do, on the track, and is banked.
  nlohmann::json ended = Run("ended", 150, script);
  EXPECT_TRUE(ended["game"]["runner"]["dead"].get<bool>());
  EXPECT_GT(ended["game"]["runner"]["y"].get<double>(), -0.5);
  // Both runs share the save: the first one is banked too when the herd ended it first.
  const int before = landed["store"].value("st_tdr", 0);
  EXPECT_EQ(ended["store"]["st_tdr"], before + ended["game"]["run"]["runnedMeters"].get<int>());
}

TEST_F(RunE2eTest, SameSeedAndScriptGiveTheSameRun) {
  const std::string script =
      At(0, "swipe right") + At(2, "swipe up") + At(4.5, "swipe down") + At(6, "swipe left");
  testing_support::TempDir other;
  nlohmann::json a = RunIn(data, "run", 60, script, 7);
  nlohmann::json b = RunIn(other, "run", 60, script, 7);
  EXPECT_EQ(a["game"], b["game"]);
  EXPECT_EQ(a["store"], b["store"]);
  EXPECT_EQ(a["frame"], b["frame"]);
}

}  // namespace
