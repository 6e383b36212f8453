// Headless runs of the executable through the menu, pressing its buttons by their paths as a
// player's script would: a fence step bought takes its coins from the saved game, a character
// bought and selected is the one the next run plays, and a run's game over leads back to the
// menu.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "ExeRunner.h"
#include "engine/storage/KeyValueFile.h"
#include "support/TestEngine.h"

namespace {

// The menu opens about 6.5 s after the start; its what's-new notice is closed first.
const std::string kMenuOpen = "7.00 tap MenuOverlay/PanelWhatsNew/Content/Card/Fill/ButtonOk\n";
const std::string kZone = "MenuCanvas/ZoneScreen/Content/";
const std::string kShop = "MenuCanvas/CharactersScreen/Content/";

std::string Tap(double at, const std::string& path) {
  return fmt::format("{:.2f} tap {}\n", at, path);
}

class MenuE2eTest : public ::testing::Test {
 protected:
  // Values of the saved game before the first launch.
  void Saved(std::initializer_list<std::pair<const char*, int>> values) {
    engine::KeyValueFile store(data.File("progress.db"));
    for (const auto& [key, value] : values)
      store.Set(key, value);
    ASSERT_TRUE(store.Save());
  }
  nlohmann::json Run(const std::string& name, double seconds, const std::string& script) {
    // No ad fills: no start offer before a run, no revive offer at its end.
    return RunHeadless(data.path(), name, seconds, kMenuOpen + script, 11,
                       "--service ads.fill=false");
  }
  testing_support::TempDir data;
};

TEST_F(MenuE2eTest, AFenceStepBoughtTakesItsCoinsAndASecondOneShortOfCoinsChangesNothing) {
  Saved({{"it_c", 600}});
  // Brachi's left part: 500 coins, then 1,000.
  const std::string script = Tap(7.6, kZone + "ZoneStrip/ButtonZone_qz1_brachi") +
                             Tap(11.0, kZone + "PanelFence/ButtonBuyLeft") +
                             Tap(14.5, kZone + "PanelFence/ButtonBuyLeft");
  nlohmann::json state = Run("fence", 15.5, script);
  ASSERT_EQ(state["scene"], "1_QM_Menu");
  EXPECT_EQ(state["game"]["menu"]["zone"], "qz1_brachi");
  const auto& store = state["store"];
  EXPECT_EQ(store["it_c"], 100);
  EXPECT_EQ(store["zn_lvl_l_qz1_brachi"], 1);
  EXPECT_EQ(store["pw_z"], "qz1_brachi");  // the zone travelled to is the one to play
  EXPECT_FALSE(store.contains("zn_ow_qz1_brachi"));
  // The refused step opened the not-enough pop-up.
  const auto& buttons = state["ui"]["buttons"];
  EXPECT_NE(std::find(buttons.begin(), buttons.end(),
                      "MenuOverlay/PanelMoreCoins/Content/Card/Fill/ButtonOk"),
            buttons.end())
      << buttons.dump();
}

TEST_F(MenuE2eTest, ACharacterBoughtAndSelectedIsTheOneTheNextRunPlays) {
  // Level 2 (one fence step) opens the bull, 2,500 coins.
  Saved({{"it_c", 3000}, {"zn_lvl_l_qz1_brachi", 1}});
  const std::string script = Tap(7.6, kZone + "LeftButtons/ButtonCharacters") +
                             Tap(8.4, kShop + "ButtonRight") + Tap(9.0, kShop + "ButtonBuy") +
                             Tap(9.8, kShop + "ButtonLeft") +
                             Tap(10.4, kShop + "ButtonSelect") +  // back to the goat
                             Tap(11.0, kShop + "ButtonRight") + Tap(11.6, kShop + "ButtonSelect") +
                             Tap(12.2, kShop + "ButtonBack") + Tap(13.0, kZone + "ButtonPlay");
  nlohmann::json state = Run("character", 24, script);
  ASSERT_EQ(state["scene"], "2_QM_GamePlay");
  EXPECT_EQ(state["store"]["it_c"], 500);
  EXPECT_EQ(state["store"]["pl_ow_bull"], true);
  EXPECT_EQ(state["store"]["pw_c"], "bull");
  EXPECT_EQ(state["game"]["runner"]["character"], "bull");
}

TEST_F(MenuE2eTest, FromTheMenuToARunAndFromItsGameOverBackToTheMenu) {
  // A runner that never dodges is knocked out; the game-over screen's menu button shows then.
  std::string script = Tap(7.6, kZone + "ButtonPlay");
  for (int at = 30; at <= 100; at += 5)
    script += Tap(at, "CanvasFinal/GameOver/PanelLeader/ButtonMenu");
  nlohmann::json state = Run("round", 110, script);
  ASSERT_EQ(state["scene"], "1_QM_Menu");
  EXPECT_GT(state["store"]["st_tdr"].get<int>(), 0);  // the run was banked
  EXPECT_EQ(state["game"]["menu"]["zone"], "qz1_valley");
  const auto& buttons = state["ui"]["buttons"];
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), kZone + "ButtonPlay"), buttons.end())
      << buttons.dump();
}

}  // namespace
