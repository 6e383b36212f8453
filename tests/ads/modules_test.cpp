// The full-screen modules: who answers a show on each path, the "showing" state that keeps a
// load or a second show from losing the ad on screen, and the app-open cooldown and
// suppression.

#include "AdsFixture.h"

#include <vector>

#include "engine/core/Engine.h"
#include "game/services/AdMobEvents.h"

namespace {

// The way a show request ends. The tests turn a path into switches before the load and into an
// action on the ad after the show.
enum class Path { Watched, ClosedEarly, ShowFails, NothingLoaded, AlreadyShowing };

// Counts rather than flags, so a callback that runs twice shows up as 2.
struct Outcome {
  int earned = 0, declined = 0, failed = 0;
  std::string reason;
};

struct RewardedCase {
  const char* name;
  Path path;
  Outcome expected;
};

// Each row expects a total of one across the three counts, and all three are compared, so both a
// missing answer and an extra one fail the test.
TEST_F(AdsTest, ARewardedShowIsAnsweredByExactlyOneCallback) {
  const RewardedCase cases[] = {
      {"watched to the end", Path::Watched, {1, 0, 0, ""}},
      {"closed early", Path::ClosedEarly, {0, 1, 0, ""}},
      {"fails to show", Path::ShowFails, {0, 0, 1, "The ad failed to show."}},
      {"nothing loaded", Path::NothingLoaded, {0, 0, 1, "Ad not ready"}},
  };
  BuildReady();
  AdMobRewarded* module = ads->rewardedAdRef.get();
  for (const RewardedCase& c : cases) {
    SCOPED_TRACE(c.name);
    sdk::ServiceConfig::Set("ads.show_fails", c.path == Path::ShowFails);
    sdk::ServiceConfig::Set("ads.rewarded.fill", c.path != Path::NothingLoaded);
    // Loads again after the switches are set, because the module may still hold an ad filled under
    // the previous row's switches. Without this the "nothing loaded" row could find an ad ready.
    module->Load();
    RunFrames(2);
    Outcome got;
    // Taken right before the show, so that the comparison below counts only the load the show
    // itself starts.
    const int requests = Requests(sdk::AdFormat::Rewarded);
    module->ShowRewardedAd([&](const sdk::Reward&) { ++got.earned; }, [&] { ++got.declined; },
                           [&](const std::string& r) {
                             ++got.failed;
                             got.reason = r;
                           });
    if (c.path == Path::NothingLoaded) {
      // No frame has run since the call, so the failure must have come from inside ShowRewardedAd.
      EXPECT_EQ(got.failed, 1) << "answered before the call returns";
      EXPECT_EQ(Requests(sdk::AdFormat::Rewarded), requests + 1) << "and a load starts";
      EXPECT_FALSE(module->isRewardedLoaded);
    } else {
      EXPECT_FALSE(module->isRewardedLoaded) << "the flag drops at the show";
    }
    RunFrames(2);
    // Only these two paths have an ad on screen; the helpers assert that there is one to finish or
    // close.
    if (c.path == Path::Watched) WatchToEnd();
    if (c.path == Path::ClosedEarly) CloseEarly();
    RunFrames(2);
    EXPECT_EQ(got.earned, c.expected.earned);
    EXPECT_EQ(got.declined, c.expected.declined);
    EXPECT_EQ(got.failed, c.expected.failed);
    EXPECT_EQ(got.reason, c.expected.reason);
    // A flag left set here would turn the next row's show into an "already showing" failure.
    EXPECT_FALSE(module->isShowing);
  }
}

// The interstitial has a single callback for every ending, so closing early, failing and having no
// ad all count the same as watching to the end.
TEST_F(AdsTest, TheInterstitialsCloseCallbackRunsExactlyOnceOnEveryPath) {
  BuildReady();
  AdMobInterstitial* module = ads->interstitialAdRef.get();
  for (Path path : {Path::Watched, Path::ClosedEarly, Path::ShowFails, Path::NothingLoaded}) {
    SCOPED_TRACE(int(path));
    sdk::ServiceConfig::Set("ads.show_fails", path == Path::ShowFails);
    sdk::ServiceConfig::Set("ads.interstitial.fill", path != Path::NothingLoaded);
    module->Load();
    RunFrames(2);
    int closed = 0;
    module->ShowInterstitial([&] { ++closed; });
    if (path == Path::NothingLoaded) {
      EXPECT_EQ(closed, 1) << "at once";
    }
    RunFrames(2);
    if (path == Path::Watched) WatchToEnd();
    if (path == Path::ClosedEarly) CloseEarly();
    // A full second, not a few frames, gives a late second call time to arrive and be counted.
    RunSeconds(1);
    EXPECT_EQ(closed, 1);
  }
}

// The first show's callbacks must survive both a second show and a stray load. All the callbacks
// write to one log, so their order can be checked as well as their number.
TEST_F(AdsTest, ASecondShowWhileAnAdIsOnScreenFailsAtOnceAndLosesNothing) {
  BuildReady();
  AdMobRewarded* module = ads->rewardedAdRef.get();
  std::vector<std::string> log;
  module->ShowRewardedAd([&](const sdk::Reward&) { log.push_back("first earned"); },
                         [&] { log.push_back("first declined"); },
                         [&](const std::string& r) { log.push_back("first failed " + r); });
  RunFrames(2);
  ASSERT_TRUE(module->isShowing);
  // The baseline for three checks: unchanged after the second show, unchanged after the stray
  // load, and one higher after the close.
  const int requests = Requests(sdk::AdFormat::Rewarded);
  // A double tap: the second request fails at once, without a load.
  module->ShowRewardedAd([&](const sdk::Reward&) { log.push_back("second earned"); },
                         [&] { log.push_back("second declined"); },
                         [&](const std::string& r) { log.push_back("second failed " + r); });
  EXPECT_EQ(Requests(sdk::AdFormat::Rewarded), requests);
  // A stale load (a retry, a request from elsewhere) leaves the ad on screen alone.
  module->Load();
  RunSeconds(1);
  EXPECT_EQ(Requests(sdk::AdFormat::Rewarded), requests);
  EXPECT_TRUE(AdOnScreen());
  WatchToEnd();
  // Comparing the whole log also proves that the other four callbacks never ran, and that the
  // refusal came while the first ad was still up.
  EXPECT_EQ(log, (std::vector<std::string>{"second failed Ad already showing", "first earned"}));
  EXPECT_EQ(Requests(sdk::AdFormat::Rewarded), requests + 1) << "the next ad loads after the close";
}

// Switching off the module's object does not take its ad down: WatchToEnd still finds one to
// finish. Neither the caller's callback nor the shared close event may fire for it.
TEST_F(AdsTest, AModuleSwitchedOffWithItsAdOnScreenTellsNobody) {
  BuildReady();
  int answers = 0, closes = 0;
  auto token = AdMobEvents::OnAdClosed.AddListener([&](const std::string&) { ++closes; });
  ads->interstitialAdRef->ShowInterstitial([&] { ++answers; });
  RunFrames(2);
  ads->interstitialAdRef->gameObject().SetActive(false);
  WatchToEnd();
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(closes, 0);
  // The event outlives this test body and the listener refers to a local counter, so it has to be
  // removed before returning.
  AdMobEvents::OnAdClosed.RemoveListener(token);
}

// The cooldown is measured on a replaceable clock, so an hour can pass without running any frames.
TEST_F(AdsTest, AppOpenKeepsItsCooldownByTheClockGiven) {
  BuildReady();
  AdMobAppOpen* appOpen = ads->appOpenAdRef.get();
  double now = 1000;
  // Captured by reference: assigning to the local variable below moves the module's clock.
  appOpen->now = [&] { return now; };
  EXPECT_TRUE(appOpen->CanShowDueToCooldown()) << "the first show of a process";
  appOpen->TryShowAppOpen();
  RunFrames(2);
  EXPECT_TRUE(appOpen->isShowing);
  WatchToEnd();
  EXPECT_FALSE(appOpen->isShowing);
  // An ad must be ready before the rows run, so that a show refused below can only be the
  // cooldown's doing.
  ASSERT_TRUE(RunUntil([&] { return appOpen->HasAdReady(); }, 1)) << "the next ad loads at once";
  // Seconds after the first show at 1000. At 4599 the show is refused and at 4600 it goes ahead,
  // so the limit of 3600 is inclusive. The showing row comes last because it leaves an ad on
  // screen.
  struct {
    double after;
    bool shows;
  } cases[] = {{10, false}, {3599, false}, {3600, true}};
  for (auto c : cases) {
    now = 1000 + c.after;
    const int requests = Requests(sdk::AdFormat::AppOpen);
    appOpen->TryShowAppOpen();
    RunFrames(2);
    EXPECT_EQ(AdOnScreen(), c.shows) << c.after;
    if (!c.shows) {
      EXPECT_EQ(Requests(sdk::AdFormat::AppOpen), requests) << "no load either";
    }
  }
  EXPECT_TRUE(engine::Log::Contains("[AdMobAppOpen] Cooldown active, skipping."));
}

TEST_F(AdsTest, ReturningFromTheBackgroundShowsNoAppOpenAdUnderAnotherAd) {
  BuildReady();
  AdMobAppOpen* appOpen = ads->appOpenAdRef.get();
  ads->interstitialAdRef->ShowInterstitial(nullptr);
  RunFrames(2);
  // Losing and regaining focus makes one trip to the background while the interstitial is up.
  engine::Engine::Current().NotifyAppFocus(false);
  engine::Engine::Current().NotifyAppFocus(true);
  EXPECT_TRUE(appOpen->suppressAppOpen);
  EXPECT_TRUE(appOpen->wasInBackground) << "a suppressed return keeps the mark";
  WatchToEnd();  // the close; the suppression ends one frame later
  RunFrames(2);
  EXPECT_FALSE(appOpen->suppressAppOpen);
  // No loss of focus is sent this time. The ad opens because the mark from the suppressed return
  // was kept.
  engine::Engine::Current().NotifyAppFocus(true);
  RunFrames(2);
  ASSERT_TRUE(AdOnScreen());
  EXPECT_EQ(sdk::OverlayPresenter::Ad()->format, sdk::AdFormat::AppOpen);
}

// A show that fails never reaches a normal close, yet it must still lift the suppression, or later
// returns from the background would stay without an ad.
TEST_F(AdsTest, AFailedShowEndsTheAppOpenSuppression) {
  BuildReady();
  sdk::ServiceConfig::Set("ads.interstitial.show_fails", true);
  ads->interstitialAdRef->ShowInterstitial(nullptr);
  // Leaves room for the failure to arrive and for the suppression to end a frame after it.
  RunFrames(4);
  EXPECT_FALSE(ads->appOpenAdRef->suppressAppOpen);
}

}  // namespace
