// Every service answers later, on the main thread, once per request, never inside the call.

#include <thread>

#include "SdkTest.h"
#include "sdk/Dispatcher.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullScreenAd.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/consent/Consent.h"
#include "sdk/native/AppUpdater.h"
#include "sdk/native/CloudStore.h"
#include "sdk/native/GameServices.h"
#include "sdk/native/MailComposer.h"
#include "sdk/native/ShareSheet.h"
#include "sdk/net/Connectivity.h"

using namespace sdk;

namespace {

// Sends a request to each service through one table and holds them all to the same promise:
// exactly one answer, in a later frame, on the main thread. Each table entry adapts a service's
// own callback or event to a plain `answer` function, so a single loop can count answers and
// compare frame numbers. The other tests look at the timing itself: a zero delay, an answer posted
// from within an answer, a longer delay, and a delay that runs while game time is stopped.
struct Request {
  const char* name;
  // Makes the request; `answer` must be called once per answer the request gets.
  std::function<void(std::function<void()> answer)> ask;
};

std::vector<Request> Requests() {
  return {
      {"ads initialise", [](auto a) { MobileAds::Initialize([a](auto&) { a(); }); }},
      {"interstitial load",
       [](auto a) { InterstitialAd::Load("unit", {}, [a](auto, auto) { a(); }); }},
      {"rewarded load", [](auto a) { RewardedAd::Load("unit", {}, [a](auto, auto) { a(); }); }},
      {"rewarded interstitial load",
       [](auto a) { RewardedInterstitialAd::Load("unit", {}, [a](auto, auto) { a(); }); }},
      {"app-open load", [](auto a) { AppOpenAd::Load("unit", {}, [a](auto, auto) { a(); }); }},
      {"banner load",
       [](auto a) {
         // Static, so the banner outlives this call; its answer comes frames later and a local
         // view would be gone by then.
         static std::shared_ptr<BannerView> view;
         view = BannerView::Create("unit", AdSize::Banner(), AdPosition::Top);
         // The listener is attached before the load starts, so the loaded event can't be missed.
         view->onBannerAdLoaded.AddListener(a);
         view->LoadAd({});
       }},
      {"consent update", [](auto a) { ConsentInformation::Update({}, [a](auto) { a(); }); }},
      {"consent form",
       [](auto a) { ConsentForm::LoadAndShowConsentFormIfRequired([a](auto) { a(); }); }},
      {"privacy options", [](auto a) { ConsentForm::ShowPrivacyOptionsForm([a](auto) { a(); }); }},
      {"crash dependencies",
       [](auto a) { CrashReporting::CheckAndFixDependencies([a](auto) { a(); }); }},
      {"tracking prompt",
       [](auto a) { GameAnalytics::RequestTrackingAuthorization([a](auto) { a(); }); }},
      {"player image",
       [](auto a) { GameServices::LoadPlayerImage("p", [a](auto, auto) { a(); }); }},
      {"report score",
       [](auto a) {
         GameServices::ReportScore("board_best_score", 5, "", [a](auto, auto) { a(); });
       }},
      {"load leaderboards",
       [](auto a) { GameServices::LoadLeaderboards([a](auto, auto) { a(); }); }},
      {"load top scores",
       [](auto a) {
         GameServices::LoadTopScores("board_best_score", 10, LeaderboardTimeScope::AllTime,
                                     LeaderboardPlayerScope::Global, [a](auto, auto) { a(); });
       }},
      {"achievement",
       [](auto a) {
         GameServices::ReportAchievementProgress("ach_level_up_1", 100, [a](auto, auto) { a(); });
       }},
      {"cloud synchronise",
       [](auto a) {
         // The result arrives through a shared event and not a callback argument, so the listener
         // has to be in place before the call.
         CloudStore::onSynchronizeFinished().AddListener([a](bool) { a(); });
         CloudStore::Synchronize();
       }},
      {"update info", [](auto a) { AppUpdater::RequestUpdateInfo([a](auto, auto) { a(); }); }},
      {"share sheet",
       [](auto a) {
         // The sheet is a local that ends with this lambda, so the answer must arrive without it.
         // The mail composer below is used the same way.
         ShareSheet sheet;
         sheet.AddText("hello");
         sheet.Show([a](auto, auto) { a(); });
       }},
      {"mail composer",
       [](auto a) {
         MailComposer mail;
         mail.SetSubject("s");
         mail.Show([a](auto, auto) { a(); });
       }},
      {"connectivity",
       [](auto a) {
         Connectivity::onStatusChanged().AddListener([a](NetStatus) { a(); });
         Connectivity::Start();
       }},
  };
}

}  // namespace

TEST_F(SdkTest, EveryServiceAnswersOnceInALaterFrameOnTheMainThread) {
  // A sign-in first, so that the game-services requests succeed like the others.
  GameServices::Authenticate();
  // Signing in is itself answered later, so frames run until it holds; the assert stops the test
  // if it never does.
  ASSERT_TRUE(RunUntil([] { return GameServices::IsAuthenticated(); }));
  const auto mainThread = std::this_thread::get_id();
  for (auto& r : Requests()) {
    SCOPED_TRACE(r.name);
    int answers = 0;
    int64_t frameAsked = engine::Time::frameCount();
    // If no answer comes, -1 stays and the later-frame check fails as well as the count.
    int64_t frameAnswered = -1;
    // True only while the request call is on the stack. The callback captures it by reference and
    // so sees whether it was run from within that call.
    bool inside = true;
    r.ask([&] {
      ++answers;
      frameAnswered = engine::Time::frameCount();
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      EXPECT_FALSE(inside) << "answered inside the call";
    });
    inside = false;
    EXPECT_EQ(answers, 0);
    // Three seconds outlast the services' delays, and they also give a wrongly repeated answer
    // time to show up in the count. The callback refers to locals of this loop pass, so its answer
    // has to come before the pass ends.
    RunSeconds(3);
    EXPECT_EQ(answers, 1);
    EXPECT_GT(frameAnswered, frameAsked);
  }
}

TEST_F(SdkTest, ZeroDelayStillWaitsForTheNextFrameAndLongerDelaysHold) {
  // Zero is the shortest delay there is, yet the count must still be 0 right after the call and 1
  // only after a frame.
  ServiceConfig::Set("ads.delay", 0.0);
  int answers = 0;
  MobileAds::Initialize([&](auto&) { ++answers; });
  EXPECT_EQ(answers, 0);
  RunFrames(1);
  EXPECT_EQ(answers, 1);

  // An answer posted while answers are delivered waits for the frame after.
  Dispatcher::Post(0, [&] { Dispatcher::Post(0, [&] { ++answers; }); });
  // This frame runs the outer post, which only queues the inner one, so the count stays at 1 until
  // the next frame.
  RunFrames(1);
  EXPECT_EQ(answers, 1);
  RunFrames(1);
  EXPECT_EQ(answers, 2);

  ServiceConfig::Set("ads.delay", 1.0);
  InterstitialAd::Load("unit", {}, [&](auto, auto) { ++answers; });
  // At 0.9 s the one-second delay is still running; the further 0.2 s brings the total to 1.1 s
  // and the answer is due.
  RunSeconds(0.9);
  EXPECT_EQ(answers, 2);
  RunSeconds(0.2);
  EXPECT_EQ(answers, 3);
  // Nothing may be left queued once each answer has been delivered.
  EXPECT_EQ(Dispatcher::Pending(), 0u);
}

TEST_F(SdkTest, RealDelayRunsWhileTheGameIsPaused) {
  // Game time stands still from here on, so the answer can arrive only if its delay is counted in
  // real time.
  engine::Time::SetTimeScale(0);
  bool answered = false;
  ConsentInformation::Update({}, [&](auto) { answered = true; });
  RunSeconds(1);
  EXPECT_TRUE(answered);
}
