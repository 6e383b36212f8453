// Headless runs of the executable through the menu's entries to the game services and the
// developer tools, pressed by their button paths as a player's script would: the in-game
// leaderboard and its tabs, the achievements view, the cloud-save choice, the support mail,
// the screenshot share, and the tester panel (only for a configured tester id) with its way to
// the test scene and back.
//
// A fresh game shows the menu about 7.4 s after start; the settings card takes about 1.5 s to
// open.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ExeRunner.h"
#include "support/TestEngine.h"

namespace {

const std::string kMenu =
    "3.10 tap IntroCanvas/ButtonStart\n"
    "7.00 tap MenuOverlay/PanelWhatsNew/Content/Card/Fill/ButtonOk\n";
const std::string kZone = "MenuCanvas/ZoneScreen/Content/";
const std::string kSettings = "MenuCanvas/SettingsScreen/Content/Card/Fill/";
// The settings' data tab, open from 10 s.
const std::string kDataTab =
    "8.30 tap " + kZone + "ButtonSettings\n9.80 tap " + kSettings + "TabDATA\n";

bool Pressable(const nlohmann::json& state, const std::string& path) {
  const auto& buttons = state["ui"]["buttons"];
  return std::find(buttons.begin(), buttons.end(), path) != buttons.end();
}

class ServicesE2eTest : public ::testing::Test {
 protected:
  struct Result {
    nlohmann::json state;
    std::string log;
  };
  // A run from a fresh game through the menu; the log is the game's output.
  Result Run(const std::string& name, double seconds, const std::string& script,
             const std::string& extraArgs = "") {
    WriteText(data.File(name + ".txt"), kMenu + script);
    const std::string dump = data.File(name + ".json");
    ExeResult r = RunQuelmar("--headless --mute --seed 7 --data-dir " + data.path() +
                             " --seconds " + std::to_string(seconds) + " --input " +
                             data.File(name + ".txt") + " --dump-state " + dump + " " + extraArgs);
    EXPECT_EQ(r.status, 0) << r.output;
    Result out{ReadJson(dump), r.output};
    EXPECT_TRUE(out.state.is_object()) << r.output;
    return out;
  }

  testing_support::TempDir data;
};

TEST_F(ServicesE2eTest, TheLeaderboardPanelSubmitsTheRecordsAndShowsTheBoardOfEachTab) {
  Result r = Run("leaderboard", 11.5,
                 "8.00 tap " + kZone +
                     "RightButtons/ButtonRanking\n"
                     "10.00 tap MenuServices/PanelLeaderboard/Window/Tab1\n");
  const auto& services = r.state["game"]["services"];
  const auto& board = services["leaderboard"];
  EXPECT_TRUE(board["shown"].get<bool>());
  EXPECT_EQ(board["tabsShown"], nlohmann::json({true, true, true}));
  EXPECT_EQ(board["tab"], 1);
  // The local boards hold this machine's player alone, with no distance yet: "m" alone.
  EXPECT_EQ(board["names"][0], "Player");
  EXPECT_EQ(board["values"][0], "m");
  EXPECT_EQ(board["names"][1], "-");
  EXPECT_EQ(board["ownName"], "Player");
  EXPECT_EQ(board["ownRank"], "# 1");
  std::vector<std::string> submitted;
  for (const auto& s : services["scoresSubmitted"])
    submitted.push_back(s["leaderboardId"]);
  EXPECT_EQ(submitted, (std::vector<std::string>{"board_best_score", "board_best_distance",
                                                 "board_best_levels"}));
  EXPECT_TRUE(Pressable(r.state, "MenuServices/PanelLeaderboard/Window/Close"));
  // Escape closes it again.
  Result closed = Run("leaderboard-closed", 11,
                      "8.00 tap " + kZone + "RightButtons/ButtonRanking\n10.00 key escape press\n");
  EXPECT_FALSE(closed.state["game"]["services"]["leaderboard"]["shown"].get<bool>());
  EXPECT_TRUE(Pressable(closed.state, kZone + "ButtonPlay"));
}

TEST_F(ServicesE2eTest, TheTrophyAndTheMedalOpenTheServicesViews) {
  // The trophy submits the three records, then opens the service's leaderboards.
  Result boards = Run("boards", 9.5, "8.00 tap " + kZone + "LeftButtons/ButtonLeaderboard\n");
  EXPECT_TRUE(Pressable(boards.state, "SdkOverlay/List/Close"));
  EXPECT_EQ(boards.state["game"]["services"]["scoresSubmitted"].size(), 3u);

  Result r = Run("achievements", 9.5, "8.00 tap " + kZone + "LeftButtons/ButtonAchievements\n");
  EXPECT_TRUE(Pressable(r.state, "SdkOverlay/List/Close"));
  EXPECT_FALSE(Pressable(r.state, kZone + "ButtonPlay")) << "the view covers the menu";
  // The analytics starters ran with the first scene.
  EXPECT_TRUE(r.state["game"]["services"]["analytics"]["gameAnalyticsStarted"].get<bool>());
  EXPECT_TRUE(r.state["game"]["services"]["analytics"]["crashesReportedAsFatal"].get<bool>());
}

TEST_F(ServicesE2eTest, TheCloudSaveScreenComparesBothSidesAndKeepsTheDeviceData) {
  const std::string open = kDataTab + "10.30 tap " + kSettings + "PanelDATA/ButtonCloudSave\n";
  Result shown = Run("cloud", 11.5, open);
  const auto& screen = shown.state["game"]["services"]["cloudScreen"];
  EXPECT_TRUE(screen["shown"].get<bool>());
  EXPECT_TRUE(screen["recordRead"].get<bool>());
  EXPECT_EQ(screen["local"], nlohmann::json({"0", "0", "1", "1"}));
  EXPECT_TRUE(Pressable(shown.state, "GameManager/ServicesCanvas/CloudSave/Window/UseCloud"));

  Result kept = Run("cloud-keep", 12,
                    open + "11.30 tap GameManager/ServicesCanvas/CloudSave/Window/UseLocal\n");
  EXPECT_FALSE(kept.state["game"]["services"]["cloudScreen"]["shown"].get<bool>());
  EXPECT_EQ(kept.state["game"]["services"]["cloudScreen"]["lastChoice"], "local");
  EXPECT_TRUE(Pressable(kept.state, kSettings + "PanelDATA/ButtonCloudSave"));

  // Escape leaves the choice for later: the screen closes and nothing was chosen.
  Result later = Run("cloud-escape", 12, open + "11.30 key escape press\n");
  EXPECT_FALSE(later.state["game"]["services"]["cloudScreen"]["shown"].get<bool>());
  EXPECT_EQ(later.state["game"]["services"]["cloudScreen"]["lastChoice"], "");
  EXPECT_TRUE(Pressable(later.state, kSettings + "PanelDATA/ButtonCloudSave"));
}

TEST_F(ServicesE2eTest, SupportOpensTheMailLinkAndCopiesTheAddress) {
  Result r = Run("support", 11,
                 kDataTab + "10.30 tap " + kSettings + "PanelDATA/ButtonSupport\n10.50 tap " +
                     kSettings + "PanelDATA/ButtonCopyEmail\n");
  EXPECT_NE(r.log.find("Open URL (not opened without a display): "
                       "mailto:support@quelmar.example?subject=Quelmar%20v"),
            std::string::npos)
      << r.log;
  EXPECT_NE(r.log.find("&body=Your%20text%20here..."), std::string::npos);
  EXPECT_NE(r.log.find("Support email copied to clipboard."), std::string::npos);
}

TEST_F(ServicesE2eTest, ShareCapturesTheMenuAndSharesTheCapture) {
  const std::string panel = "GameManager/ServicesCanvas/SharePanel/Window/";
  Result r = Run("share", 10,
                 "8.00 tap " + kZone + "RightButtons/ButtonShare\n8.60 tap " + panel + "Share\n",
                 "--size 640x360");
  EXPECT_NE(r.log.find("Screenshot captured!"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("Share Sheet closed. Result: Done"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("Screenshot shared successfully!"), std::string::npos);
  EXPECT_TRUE(Pressable(r.state, panel + "Close"));
  EXPECT_TRUE(std::filesystem::exists(data.File("shared")))
      << "the share sheet keeps what it shared";

  // Escape closes the panel; the menu is back.
  Result closed = Run("share-escape", 10,
                      "8.00 tap " + kZone + "RightButtons/ButtonShare\n9.00 key escape press\n",
                      "--size 640x360");
  EXPECT_FALSE(Pressable(closed.state, panel + "Close"));
  EXPECT_TRUE(Pressable(closed.state, kZone + "ButtonPlay"));
}

TEST_F(ServicesE2eTest, TheTesterPanelOpensOnlyForAConfiguredTesterAndReachesTheTestScene) {
  const std::string press = kDataTab + "10.30 tap " + kSettings + "ButtonTesters\n";
  Result other = Run("not-a-tester", 11, press);
  EXPECT_FALSE(Pressable(other.state, "MenuServices/PanelTesters/Window/TabZones"));
  EXPECT_TRUE(Pressable(other.state, kSettings + "ButtonTesters")) << "nothing opened over it";

  const std::string tester = "--service 'native.testers=[\"local-player\"]'";
  Result shown = Run("tester", 11, press, tester);
  EXPECT_TRUE(Pressable(shown.state, "MenuServices/PanelTesters/Window/TabZones"));
  EXPECT_TRUE(Pressable(shown.state, "MenuServices/PanelTesters/Window/Tabs/Zones/TestScene"));

  // The test scene, and its Back to the menu.
  const std::string toScene =
      press + "11.00 tap MenuServices/PanelTesters/Window/Tabs/Zones/TestScene\n";
  Result scene = Run("test-scene", 16, toScene, tester);
  EXPECT_EQ(scene.state["scene"], "QM_TestComponents");
  EXPECT_TRUE(Pressable(scene.state, "TestCanvas/Panel/Back"));
  Result back = Run("test-scene-back", 23, toScene + "16.00 tap TestCanvas/Panel/Back\n", tester);
  EXPECT_EQ(back.state["scene"], "1_QM_Menu");
}

TEST_F(ServicesE2eTest, TheTesterPanelForcesTheLevelTypeOfTheNextRun) {
  // Levels tab, the level type one step back from Auto (ForceBoss); Escape closes the panel,
  // then the settings; Play.
  const std::string w = "MenuServices/PanelTesters/Window/";
  const std::string script = kDataTab + "10.30 tap " + kSettings + "ButtonTesters\n10.60 tap " + w +
                             "TabLevels\n10.90 tap " + w +
                             "Tabs/Levels/GameMode/Previous\n11.20 key escape press\n"
                             "11.60 key escape press\n13.00 tap " +
                             kZone + "ButtonPlay\n";
  Result r = Run("forced-boss", 22, script, "--service 'native.testers=[\"local-player\"]'");
  ASSERT_EQ(r.state["scene"], "2_QM_GamePlay");
  EXPECT_EQ(r.state["game"]["tester"]["gameplayMode"], "ForceBoss");
  EXPECT_EQ(r.state["game"]["run"]["auto_currentLevelType"], "boss");
}

}  // namespace
