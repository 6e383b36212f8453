// The ad policy: the distance and interval gates of the interstitial, the launch counter of
// the app-open ad, the reward table with each request's own purpose, grants for scenes that
// have gone, and the banner's place and visibility around full-screen ads.

#include "AdsFixture.h"

#include "engine/core/Time.h"
#include "engine/storage/PlainSettings.h"
#include "game/run/UGameplayManager.h"

namespace {

using u_gameplay_manager::UGameplayManager;

// A free-rewards panel that counts the pop-ups it is told to show.
class PanelProbe : public engine::Component, public FreeRewardsReceiver {
 public:
  // Counted by kind, so a test can tell which of the two pop-ups was shown.
  int coins = 0, ambars = 0;
  void ShowRewardCoins() override { ++coins; }
  void ShowRewardAmbars() override { ++ambars; }
};

// Adds a run director and a free-rewards panel to the ad layer, both reached through the game
// manager's references, as the reward code looks for them there when an ad answers.
class PolicyTest : public AdsTest {
 protected:
  // A run director with only the panels the ad answers touch; registered like a run's.
  UGameplayManager* MakeDirector() {
    auto* go = engine::GameObject::Create("GameplayManager");
    // Switched off before the component is added, because the director gets only the two panels
    // set below.
    go->SetActive(false);
    auto* d = go->AddComponent<UGameplayManager>();
    d->panelStartStrong = engine::GameObject::Create("PanelStartStrong");
    d->myCanvasFinal = engine::GameObject::Create("CanvasFinal");
    // Starts hidden, so finding it active later means that the run was ended.
    d->myCanvasFinal->SetActive(false);
    gm->auto_gameplayManagerGO = go;
    return d;
  }
  // Each call makes a new panel and points the manager at it, so its counts start from 0.
  PanelProbe* MakePanel() {
    auto* go = engine::GameObject::Create("FreeRewards");
    gm->auto_freeRewardsRefGO = go;
    return go->AddComponent<PanelProbe>();
  }
  // Asks through MyAdsManager rather than the module, so that the distance and interval gates
  // apply. The two frames let an allowed ad reach the screen.
  void Interstitial(int distance) {
    prefs->SetTotalDistanceRunned(distance);
    ads->ShowInterstitial();
    RunFrames(2);
  }
};

// Checks each gate with the other one open: first a long distance before the interval is over,
// then short and long distances after it.
TEST_F(PolicyTest, TheEndOfRunInterstitialNeedsDistanceAndTheIntervalInGameTime) {
  BuildReady();
  ASSERT_FALSE(ads->isInterstitialTimerComplete) << "60 s must pass after the ready signal";
  Interstitial(5000);
  EXPECT_FALSE(AdOnScreen());
  engine::Time::SetTimeScale(0);
  RunSeconds(70);  // paused time does not count
  EXPECT_FALSE(ads->isInterstitialTimerComplete);
  engine::Time::SetTimeScale(1);
  RunSeconds(61);
  ASSERT_TRUE(ads->isInterstitialTimerComplete);

  // The distance must be above 700, not equal to it. The refused row comes first and must not
  // restart the interval, or the 701 row right after it would be refused too.
  struct {
    int distance;
    bool shows;
  } gate[] = {{700, false}, {701, true}};
  for (auto g : gate) {
    Interstitial(g.distance);
    EXPECT_EQ(AdOnScreen(), g.shows) << g.distance;
    // The manager records the distance even when it shows nothing.
    EXPECT_EQ(ads->auto_totalDistanceRunned, g.distance);
  }
  WatchToEnd();
  // Two runs ended within 60 s: one interstitial.
  RunSeconds(30);
  Interstitial(5000);
  EXPECT_FALSE(AdOnScreen());
  // An attempt with nothing loaded restarts the interval too.
  RunSeconds(31);
  // 30 and 31 seconds have passed since the ad, more than the 60 needed, so the interval is open
  // again. With the fill off, the reload leaves the module empty and only the missing ad prevents
  // a show.
  sdk::ServiceConfig::Set("ads.interstitial.fill", false);
  ads->interstitialAdRef->Load();
  RunFrames(2);
  Interstitial(5000);
  EXPECT_FALSE(AdOnScreen());
  // The value counts down from 60; the tolerance covers the frames run inside Interstitial.
  EXPECT_NEAR(ads->auto_currentInterstitialTime, 60, 0.5);
}

// The stored counter goes 0, 1, 2 and back to 0, and the launch that wraps it is the one that
// attempts an ad.
TEST_F(PolicyTest, EveryThirdLaunchAttemptsAnAppOpenAdAfterThreeSeconds) {
  struct {
    int stored, next;
    bool attempts;
  } launches[] = {{0, 1, false}, {1, 2, false}, {2, 0, true}};
  for (auto l : launches) {
    SCOPED_TRACE(l.stored);
    RestartQuick();
    // Written after the restart but before the layer is built, since building it is what advances
    // the counter.
    engine::PlainSettings::SetInt(MyAdsManager::kAppOpenCountKey, l.stored);
    BuildReady();
    // Above the 700 distance gate, so the counter alone decides. The store exists only after
    // BuildReady.
    prefs->SetTotalDistanceRunned(800);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine::PlainSettings::GetInt(MyAdsManager::kAppOpenCountKey, -1), l.next);
    // Looking at 2.5 and then at 3.5 seconds brackets the three-second wait from both sides.
    RunSeconds(2.5);
    EXPECT_FALSE(AdOnScreen());
    RunSeconds(1);
    EXPECT_EQ(AdOnScreen(), l.attempts);
    if (AdOnScreen()) WatchToEnd();
  }
}

TEST_F(PolicyTest, TheLaunchAppOpenAdWaitsForADistanceOfMoreThan700Metres) {
  // A stored 2 makes this the attempting launch, so only the distance can stop the ad. The counter
  // still returns to 0: the missed attempt is not carried over to the next launch.
  engine::PlainSettings::SetInt(MyAdsManager::kAppOpenCountKey, 2);
  BuildReady();
  prefs->SetTotalDistanceRunned(700);
  RunSeconds(4);
  EXPECT_FALSE(AdOnScreen());
  EXPECT_EQ(engine::PlainSettings::GetInt(MyAdsManager::kAppOpenCountKey, -1), 0);
}

// One request and its effects. Coins and ambars are differences in the store, while resuCounter
// and lifes are final values on a new director. Lifes begin at 1, so 3 means that two were added.
struct RewardCase {
  const char* name;
  VideoType type;
  bool watched;
  int coins, ambars;  // added to the store
  int popups;         // free-rewards pop-ups
  int resuCounter, lifes;
  bool gameOver;
};

TEST_F(PolicyTest, EachPurposeGrantsItsRewardWhateverTheNetworkSays) {
  const RewardCase cases[] = {
      {"free coins watched", VideoType::FreeCoins, true, 1000, 0, 1, 0, 1, false},
      {"free coins closed", VideoType::FreeCoins, false, 0, 0, 0, 0, 1, false},
      {"free ambars watched", VideoType::FreeAmbars, true, 0, 10, 1, 0, 1, false},
      {"revive watched", VideoType::Resurrect, true, 0, 0, 0, 1, 1, false},
      {"revive closed early", VideoType::Resurrect, false, 0, 0, 0, 0, 1, true},
      {"start offer watched", VideoType::ExtraLifes, true, 0, 0, 0, 0, 3, false},
      {"start offer closed", VideoType::ExtraLifes, false, 0, 0, 0, 0, 1, false},
  };
  // Differs from every expected grant, so a reward taken from the network's answer would fail the
  // comparison.
  sdk::ServiceConfig::Set("ads.reward_amount", 7);  // the network's amount never counts
  BuildReady();
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.name);
    // New for each row so the director's values start over. The store is kept between rows, which
    // is why its amounts are compared as differences.
    UGameplayManager* d = MakeDirector();
    PanelProbe* panel = MakePanel();
    const int coins = prefs->CheckItemsCoins(), ambars = prefs->CheckItemsAmbars();
    timer->auto_currentTime = 0;
    // Put into the finished state first, so that a restart by the grant is visible as false.
    timer->isTimerComplete = true;
    ads->ShowRewardedVideo(c.type);
    RunFrames(2);
    if (c.watched)
      WatchToEnd();
    else
      CloseEarly();
    EXPECT_EQ(prefs->CheckItemsCoins() - coins, c.coins);
    EXPECT_EQ(prefs->CheckItemsAmbars() - ambars, c.ambars);
    EXPECT_EQ(panel->coins + panel->ambars, c.popups);
    EXPECT_EQ(timer->isTimerComplete, c.popups == 0) << "a grant restarts the cooldown";
    EXPECT_EQ(d->resuCounter, c.resuCounter);
    EXPECT_EQ(d->collectedLifes, c.lifes);
    EXPECT_EQ(d->myCanvasFinal->activeSelf(), c.gameOver);
    // Waits for the next ad; otherwise the following row would be answered through the path for no
    // ad loaded.
    ASSERT_TRUE(RunUntil([&] { return ads->IsRewardedVideoAvailable(); }, 1));
  }
}

TEST_F(PolicyTest, FreeCoinsTwiceAddExactly2000AndSaveEachTime) {
  BuildReady();
  MakePanel();
  const int coins = prefs->CheckItemsCoins();
  for (int i = 0; i < 2; ++i) {
    ads->ShowRewardedVideo(VideoType::FreeCoins);
    RunFrames(2);
    WatchToEnd();
    ASSERT_TRUE(RunUntil([&] { return ads->IsRewardedVideoAvailable(); }, 1));
  }
  EXPECT_EQ(prefs->CheckItemsCoins(), coins + 2000);
  // Saved: a fresh store on the same file reads the coins.
  auto* fresh = engine::GameObject::Create("Fresh")->AddComponent<MyObscuredPrefs>();
  EXPECT_EQ(fresh->CheckItemsCoins(), coins + 2000);
}

// The purpose belongs to the request, not to the manager. If the second tap replaced it, the first
// ad would pay 10 ambars instead of 1000 coins.
TEST_F(PolicyTest, AQuickSecondRequestDoesNotChangeWhatTheFirstGrants) {
  BuildReady();
  PanelProbe* panel = MakePanel();
  const int coins = prefs->CheckItemsCoins(), ambars = prefs->CheckItemsAmbars();
  ads->ShowRewardedVideo(VideoType::FreeCoins);
  RunFrames(2);
  ads->ShowRewardedVideo(VideoType::FreeAmbars);  // a tap on the other button meanwhile
  WatchToEnd();
  EXPECT_EQ(prefs->CheckItemsCoins(), coins + 1000);
  EXPECT_EQ(prefs->CheckItemsAmbars(), ambars);
  EXPECT_EQ(panel->coins, 1);
  EXPECT_EQ(panel->ambars, 0);
}

TEST_F(PolicyTest, WithNoAdLoadedEveryRequestStillAnswers) {
  sdk::ServiceConfig::Set("ads.rewarded.fill", false);
  sdk::ServiceConfig::Set("ads.rewarded_interstitial.fill", false);
  // BuildReady would fail here, as it waits for modules that cannot fill. The second that follows
  // gives consent and the failed loads time to finish.
  BuildLayer();
  RunSeconds(1);
  UGameplayManager* d = MakeDirector();
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  EXPECT_FALSE(ads->IsRewardedInterstitialAvailable());
  ads->ShowRewardedVideo(VideoType::Resurrect);
  EXPECT_TRUE(d->myCanvasFinal->activeSelf()) << "a revive with no ad ends the run at once";
  // Made active explicitly, so that finding it inactive afterwards proves the answer closed it.
  d->panelStartStrong->SetActive(true);
  ads->ShowRewardedInterstitial();
  EXPECT_FALSE(d->panelStartStrong->activeSelf()) << "the start offer closes, the run starts";
}

TEST_F(PolicyTest, AGrantForARunThatHasGoneIsSkippedAndLogged) {
  BuildReady();
  UGameplayManager* d = MakeDirector();
  MakePanel();
  ads->ShowRewardedVideo(VideoType::Resurrect);
  RunFrames(2);
  // The director and the panel go while the ad is still on screen, and a frame passes before it
  // ends, so the grant meets references whose objects no longer exist.
  engine::Destroy(&d->gameObject());
  engine::Destroy(gm->auto_freeRewardsRefGO.get());
  RunFrames(1);
  WatchToEnd();
  EXPECT_TRUE(engine::Log::Contains("The revive skipped: the run has gone"));

  // Coins earned after the menu left are still banked; only the pop-up is skipped.
  MakePanel();
  ASSERT_TRUE(RunUntil([&] { return ads->IsRewardedVideoAvailable(); }, 1));
  const int coins = prefs->CheckItemsCoins();
  ads->ShowRewardedVideo(VideoType::FreeCoins);
  RunFrames(2);
  // Only the panel is destroyed. The coins go to the store on the manager's own object, which is
  // still there.
  engine::Destroy(gm->auto_freeRewardsRefGO.get());
  RunFrames(1);
  WatchToEnd();
  EXPECT_EQ(prefs->CheckItemsCoins(), coins + 1000);
  EXPECT_TRUE(engine::Log::Contains("The coins pop-up skipped: the free-rewards panel has gone"));
}

// ---- Banner -------------------------------------------------------------------------------------

TEST_F(PolicyTest, TheBannerHidesUnderFullScreenAdsAndComesBackOnlyIfItWasShowing) {
  BuildReady();
  AdMobBanner* banner = ads->bannerAdRef.get();
  ads->ShowBannerBottom();
  ASSERT_TRUE(RunUntil([&] { return banner->IsVisible(); }, 1));

  // The banner is visible at the start of each row. What decides the end state is whether it was
  // hidden on request meanwhile, not how the full-screen ad ended.
  struct {
    const char* name;
    bool hideDuringAd;
    bool showFails;
    bool visibleAfter;
  } cases[] = {
      {"closed over a visible banner", false, false, true},
      {"hidden on request during the ad", true, false, false},
      {"a failed show counts as closed", false, true, true},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    // Shown again in each row, because the row before may have left it hidden.
    ads->ShowBannerBottom();
    RunFrames(2);
    sdk::ServiceConfig::Set("ads.show_fails", c.showFails);
    ads->interstitialAdRef->Load();
    RunFrames(2);
    ads->interstitialAdRef->ShowInterstitial(nullptr);
    // No frame has run since the show, so the banner must be hidden within the call itself.
    EXPECT_FALSE(banner->IsVisible()) << "hidden under the ad";
    if (c.hideDuringAd) ads->HideBanner();
    RunFrames(2);
    // A failed show leaves no ad to finish, and WatchToEnd would fail its assertion.
    if (AdOnScreen()) WatchToEnd();
    RunFrames(2);
    EXPECT_EQ(banner->IsVisible(), c.visibleAfter);
  }
}

TEST_F(PolicyTest, TheLiveBannerMovesToThePlaceAskedFor) {
  BuildReady();
  AdMobBanner* banner = ads->bannerAdRef.get();
  ads->ShowBannerTop();
  ASSERT_TRUE(RunUntil([&] { return banner->IsVisible(); }, 1));
  EXPECT_EQ(banner->bannerView->position(), sdk::AdPosition::Top);
  ads->ShowBannerBottom();
  ASSERT_TRUE(RunUntil([&] { return banner->IsVisible(); }, 1));
  EXPECT_EQ(banner->bannerView->position(), sdk::AdPosition::Bottom);
  auto strips = sdk::OverlayPresenter::Banners();
  // A single strip shows that the banner was moved or replaced, not joined by a second one.
  ASSERT_EQ(strips.size(), 1u);
  EXPECT_EQ(strips[0].position, sdk::AdPosition::Bottom);

  banner->bannerPlacement = BannerPlacement(9);
  EXPECT_EQ(banner->GetPosition(), sdk::AdPosition::Bottom);
}

TEST_F(PolicyTest, ABannerHiddenWhileLoadingStaysHidden) {
  // Half a second keeps the banner loading past the two frames before HideBanner, and still lets
  // BuildReady finish within its three seconds.
  sdk::ServiceConfig::Set("ads.delay", 0.5);
  BuildReady();
  ads->ShowBannerTop();
  RunFrames(2);
  ads->HideBanner();
  RunSeconds(1);
  // The load has finished, so the banner is invisible because of the earlier request to hide it,
  // not because there is nothing to show.
  EXPECT_TRUE(ads->bannerAdRef->bannerView->loaded());
  EXPECT_FALSE(ads->bannerAdRef->IsVisible());
}

TEST_F(PolicyTest, ABannerAskedForBeforeTheAdsAreReadyShowsNothing) {
  // Consent takes a second, so the request two frames in comes too early. It is refused, not
  // queued: two seconds later there is still no banner.
  sdk::ServiceConfig::Set("consent.delay", 1.0);
  BuildLayer();
  RunFrames(2);
  ads->ShowBannerTop();
  EXPECT_TRUE(engine::Log::Contains("[AdMobBanner] SDK not initialized yet."));
  RunSeconds(2);
  EXPECT_FALSE(ads->bannerAdRef->IsVisible());
}

TEST_F(PolicyTest, AutoRefreshReplacesAVisibleBannerEveryPeriodButNotAHiddenOne) {
  BuildReady();
  AdMobBanner* banner = ads->bannerAdRef.get();
  banner->autoRefreshBanner = true;
  ads->ShowBannerBottom();
  RunFrames(2);
  // The baseline for the number of banners created; the checks below compare against it.
  const int first = banner->DumpState()["created"];
  // Exactly one replacement in 46 seconds puts the period above 23 and at most 46.
  RunSeconds(46);
  EXPECT_EQ(banner->DumpState()["created"].get<int>(), first + 1);
  ads->HideBanner();
  // Long enough for at least two more periods, so an unchanged count means the hidden banner is
  // left alone.
  RunSeconds(100);
  EXPECT_EQ(banner->DumpState()["created"].get<int>(), first + 1);
}

}  // namespace
