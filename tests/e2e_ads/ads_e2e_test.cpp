// Headless runs of the executable through the ad paths of a run, driven by the local ad
// backend's switches and by taps on the panels' buttons: the start offer, the revive paid by
// an ad or by ambers, an ad closed early, a death with no way to revive, the end-of-run
// interstitial, the app-open ad at launch and on return, and a device without a network.
//
// With seed 7 and no steering, the run scene opens about 6.5 s after start and its start offer
// 1 s later; a runner that declines it is knocked out by the opening stampede's herd about
// 16.5 s after start, and the revive offer is up from about 18.5 s until its 6 s time bar runs
// out. (Times without the way through the menu, which Run adds.)

#include <gtest/gtest.h>

#include <string>

#include "ExeRunner.h"
#include "engine/storage/TypedStore.h"
#include "support/TestEngine.h"

namespace {

const std::string kDecline = "9 tap CanvasGameplay/PanelStartStrong/ButtonNoThanks\n";
const std::string kReviveAd = "20.5 tap CanvasGameplay/PanelSaveMe/Box/ButtonAd\n";
const std::string kReviveAmbars = "20.5 tap CanvasGameplay/PanelSaveMe/Box/ButtonAmbars\n";

class AdsE2eTest : public ::testing::Test {
 protected:
  // `menuSeconds`: how much longer the player stays in the menu before pressing Play.
  nlohmann::json Run(const std::string& name, double seconds, const std::string& script,
                     const std::string& switches = "", double menuSeconds = 0) {
    // Through the menu: the run's moments come kMenuToRunDelay (and the stay) later.
    const double delay = kMenuToRunDelay + menuSeconds;
    const size_t play = kMenuToRun.rfind('\n', kMenuToRun.size() - 2) + 1;
    const std::string menu =
        kMenuToRun.substr(0, play) + ShiftScript(kMenuToRun.substr(play), menuSeconds);
    return RunHeadless(data.path(), name, seconds + delay, menu + ShiftScript(script, delay), 7,
                       switches);
  }
  // Writes a value into the save before the game starts.
  void SaveInt(const std::string& key, int value) {
    engine::TypedStore store(data.File("progress.db"));
    store.SetInt(key, value);
    ASSERT_TRUE(store.Save());
  }
  void GiveAmbers(int ambers) { SaveInt("it_a", ambers); }

  testing_support::TempDir data;
};

TEST_F(AdsE2eTest, TheStartOfferGivesThreeLives) {
  // No tap: the offer's countdown starts the rewarded interstitial, which runs to its end.
  nlohmann::json s = Run("start", 20, "");
  ASSERT_EQ(s["scene"], "2_QM_GamePlay");
  EXPECT_EQ(s["game"]["run"]["collectedLifes"], 3);
  EXPECT_EQ(s["game"]["ads"]["lastReward"]["purpose"], "ExtraLifes");
  EXPECT_EQ(s["game"]["ads"]["lastReward"]["result"], "three lives");

  // The same offer closed early starts the run with one life (kept: no hit may take it first).
  nlohmann::json early =
      Run("start-early", 20, "",
          " --service ads.close_early=true --service tester.runnerCannotDie=true");
  EXPECT_EQ(early["game"]["run"]["collectedLifes"], 1);
  EXPECT_EQ(early["game"]["ads"]["lastReward"]["result"], "normal start");
}

TEST_F(AdsE2eTest, AReviveAdWatchedContinuesTheRunAndOneClosedEarlyEndsIt) {
  nlohmann::json early =
      Run("revive-early", 35, kDecline + kReviveAd, " --service ads.rewarded.close_early=true");
  EXPECT_EQ(early["game"]["run"]["resuCounter"], 0);
  EXPECT_EQ(early["game"]["ads"]["lastReward"]["result"], "game over");
  const int deathMeters = early["game"]["run"]["runnedMeters"];
  EXPECT_EQ(early["store"]["st_tdr"], deathMeters) << "the run was banked";

  nlohmann::json watched = Run("revive-ad", 35, kDecline + kReviveAd);
  EXPECT_EQ(watched["game"]["run"]["resuCounter"], 1);
  EXPECT_EQ(watched["game"]["ads"]["lastReward"]["purpose"], "Resurrect");
  EXPECT_EQ(watched["game"]["ads"]["lastReward"]["result"], "revive");
  EXPECT_GT(watched["game"]["run"]["runnedMeters"].get<int>(), deathMeters)
      << "the revived runner ran on from where it fell";
}

TEST_F(AdsE2eTest, ARevivePaidWithAmbersTakesThePriceFromTheStore) {
  GiveAmbers(100);
  nlohmann::json s =
      Run("revive-ambers", 24, kDecline + kReviveAmbars, " --service ads.rewarded.fill=false");
  EXPECT_EQ(s["game"]["run"]["resuCounter"], 1);
  EXPECT_EQ(s["store"]["it_a"], 90);
  EXPECT_EQ(s["game"]["ads"]["revive"]["revivePriceAmbars"], 20);
}

TEST_F(AdsE2eTest, NoFillAndTooFewAmbersGoStraightToTheGameOver) {
  GiveAmbers(10);  // the price itself is not enough
  nlohmann::json s = Run("no-revive", 30, kDecline, " --service ads.rewarded.fill=false");
  EXPECT_EQ(s["game"]["ads"]["revive"]["choice"], "none");
  EXPECT_EQ(s["game"]["run"]["resuCounter"], 0);
  EXPECT_EQ(s["store"]["st_tdr"], s["game"]["run"]["runnedMeters"]) << "the run was banked";
  EXPECT_EQ(s["store"]["it_a"], 10);
}

TEST_F(AdsE2eTest, ALoadErrorIsRetriedWithBackoff) {
  nlohmann::json s = Run("no-fill", 20, kDecline, " --service ads.interstitial.fill=false");
  const auto& m = s["game"]["ads"]["modules"]["interstitial"];
  EXPECT_FALSE(m["loaded"].get<bool>());
  EXPECT_GE(m["retryAttempt"].get<int>(), 2);
  EXPECT_TRUE(m["retryPending"].get<bool>());
  EXPECT_EQ(m["lastLoadError"], "No fill.");
}

TEST_F(AdsE2eTest, TheEndOfRunInterstitialShowsForAPlayerWhoHasRunFar) {
  SaveInt("st_tdr", 1000);
  // A player who stayed in the menu for 40 s; no revive pressed: the offer's time bar runs
  // out, the game over banks the run and asks for the interstitial, whose 60 s interval has
  // passed.
  nlohmann::json s = Run("interstitial", 27, kDecline, "", 40);
  EXPECT_EQ(s["game"]["ads"]["interstitialAttempts"], 1);
  EXPECT_TRUE(s["game"]["ads"]["modules"]["interstitial"]["showing"].get<bool>());
  EXPECT_GT(s["game"]["ads"]["totalDistanceRunned"].get<int>(), 1000);
}

TEST_F(AdsE2eTest, EveryThirdLaunchOfAPlayerWhoHasRunFarOpensWithAnAd) {
  SaveInt("st_tdr", 1000);
  for (int launch = 1; launch <= 3; ++launch) {
    SCOPED_TRACE(launch);
    // The launch ad comes over the intro: no need to go through the menu.
    nlohmann::json s = RunHeadless(data.path(), "launch" + std::to_string(launch), 6, "", 7);
    EXPECT_EQ(s["game"]["ads"]["modules"]["app_open"]["showing"].get<bool>(), launch == 3);
    EXPECT_EQ(s["settings"]["AdmobAd_AppOpenCount"], launch % 3);
  }
}

TEST_F(AdsE2eTest, ReturningToTheWindowShowsAnAppOpenAd) {
  nlohmann::json s = Run("return", 22, "20 focus lost\n21 focus gained\n");
  EXPECT_TRUE(s["game"]["ads"]["modules"]["app_open"]["showing"].get<bool>());
}

TEST_F(AdsE2eTest, OfflineNothingLoadsAndTheRunStartsWithoutAnOffer) {
  nlohmann::json s = Run("offline", 12, "", " --service net.online=false");
  EXPECT_EQ(s["game"]["ads"]["consent"]["status"], "Unknown");
  EXPECT_EQ(s["game"]["ads"]["modules"]["rewarded"]["lastLoadError"],
            "Network error: the device is offline.");
  EXPECT_EQ(s["game"]["run"]["collectedLifes"], 1);
  EXPECT_GT(s["game"]["run"]["runnedMeters"].get<int>(), 0) << "the run started at once";
}

}  // namespace
