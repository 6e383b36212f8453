// Each switch changes the answers as documented.

#include <filesystem>

#include <nlohmann/json.hpp>

#include "SdkTest.h"
#include "sdk/OverlayPresenter.h"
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

// What one shown full-screen ad reported, in order.
struct ShowLog {
  std::vector<std::string> events;
};

// Loads one ad of the given format and runs the engine for a second so that the answer arrives.
// Returns null when the load failed, with the reason in `error` if the caller passed one. The
// callback writes to locals of this function, so it has to run before the return; `done` checks
// that it did.
template <class Ad>
std::shared_ptr<Ad> LoadOne(SdkTest* /*t*/, std::optional<AdError>* error = nullptr) {
  std::shared_ptr<Ad> ad;
  bool done = false;
  Ad::Load("unit", {}, [&](std::shared_ptr<Ad> a, std::optional<AdError> e) {
    ad = a;
    // Written on success too, which empties an optional that still holds the error of an earlier
    // load. The no-fill test relies on this when it passes the same variable twice.
    if (error) *error = e;
    done = true;
  });
  engine::Engine::Current().RunSeconds(1);
  EXPECT_TRUE(done);
  return ad;
}

// Records the ad's events as text, so that a whole course can be compared with one list. The
// listeners keep a reference to `log`, which must therefore outlive every event the ad can still
// raise. The reward is not among them: it comes through the callback given to Show, and a test
// that wants it in the order adds it there.
void Watch(FullScreenAd& ad, ShowLog& log) {
  ad.onAdFullScreenContentOpened.AddListener([&] { log.events.push_back("opened"); });
  ad.onAdFullScreenContentClosed.AddListener([&] { log.events.push_back("closed"); });
  ad.onAdFullScreenContentFailed.AddListener(
      [&](const AdError& e) { log.events.push_back("failed: " + e.message); });
  ad.onAdPaid.AddListener([&](const AdValue& v) {
    // Micros are written as the plain integer, so a value of 1500 in USD becomes "paid 1500 USD".
    log.events.push_back("paid " + std::to_string(v.micros) + " " + v.currencyCode);
  });
}

}  // namespace

TEST_F(SdkTest, NoFillPerFormatAnswersTheConfiguredError) {
  // The switches carry the format in their name, so this turns off rewarded ads alone and the
  // interstitial below still loads.
  ServiceConfig::Set("ads.rewarded.fill", false);
  ServiceConfig::Set("ads.rewarded.error_code", 9);
  ServiceConfig::Set("ads.rewarded.error_message", "Nothing to show.");
  std::optional<AdError> error;
  EXPECT_EQ(LoadOne<RewardedAd>(this, &error), nullptr);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, 9);
  EXPECT_EQ(error->message, "Nothing to show.");
  // Other formats still fill.
  EXPECT_NE(LoadOne<InterstitialAd>(this, &error), nullptr);
  EXPECT_FALSE(error);
}

TEST_F(SdkTest, FullScreenAdsReportTheirCourseByOutcome) {
  struct Case {
    const char* name;
    bool closeEarly;
    bool showFails;
    bool pressClose;  // the test presses the overlay's close button after one second
    std::vector<std::string> expected;
    bool rewarded;
  };
  const std::vector<Case> cases = {
      {"watched to the end",
       false,
       false,
       false,
       {"opened", "paid 1500 USD", "reward", "closed"},
       true},
      {"closed early by the switch",
       true,
       false,
       false,
       {"opened", "paid 1500 USD", "closed"},
       false},
      {"closed early by the button",
       false,
       false,
       true,
       {"opened", "paid 1500 USD", "closed"},
       false},
      {"fails to show", false, true, false, {"failed: The ad failed to show."}, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both switches are written in every pass, false included, so that no row inherits the setting
    // of the row before.
    ServiceConfig::Set("ads.close_early", c.closeEarly);
    ServiceConfig::Set("ads.show_fails", c.showFails);
    auto ad = LoadOne<RewardedAd>(this);
    ASSERT_TRUE(ad && ad->CanShowAd());
    ShowLog log;
    Watch(*ad, log);
    // The reward goes into the same log as the events, which is how the first row can require it
    // after "paid" and before "closed".
    ad->Show([&](const Reward& r) {
      EXPECT_EQ(r.amount, 10);
      log.events.push_back("reward");
    });
    // Show uses the ad up at once, but its events come in later frames. The log must still be
    // empty here, even in the row where showing fails.
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_TRUE(log.events.empty());
    if (c.pressClose) {
      // One second puts the press in the middle of the ad: the overlay is up and the reward is not
      // yet earned.
      RunSeconds(1);
      ASSERT_TRUE(OverlayPresenter::Ad());
      EXPECT_TRUE(OverlayPresenter::PressClose());
    }
    // Long enough for the uninterrupted row to reach its reward and close. The rows that end early
    // get the same time, so a late reward or a second "closed" would show up in their logs.
    RunSeconds(6);
    EXPECT_EQ(log.events, c.expected);
    EXPECT_EQ(OverlayPresenter::Ad(), nullptr);
  }
}

TEST_F(SdkTest, TheAdOverlayShowsItsFormatAndCountsDownInRealTime) {
  // Set before the load, so the ad has this length whether it is read at load or at show.
  ServiceConfig::Set("ads.interstitial.duration", 4.0);
  auto ad = LoadOne<InterstitialAd>(this);
  ASSERT_TRUE(ad);
  ad->Show();
  engine::Time::SetTimeScale(0);  // the game is paused under the ad; the countdown is not
  RunSeconds(1);
  const FullScreenOverlay* o = OverlayPresenter::Ad();
  ASSERT_TRUE(o);
  EXPECT_EQ(o->title, "Interstitial ad");
  // 4 s of length less the 1 s just run leaves 3; the tolerance of 0.05 covers about three frames
  // at 60 per second.
  EXPECT_NEAR(o->remaining(), 3.0, 0.05);
  // A second full-screen ad cannot go over the first.
  auto other = LoadOne<AppOpenAd>(this);
  ShowLog log;
  Watch(*other, log);
  // Loading a second ad under the first is allowed, and only showing it is refused. The refusal
  // arrives as a failed event, with no "opened" before it.
  other->Show();
  RunFrames(2);
  EXPECT_EQ(log.events,
            std::vector<std::string>{"failed: Another full-screen ad is already showing."});
}

TEST_F(SdkTest, AReleasedAdRaisesNothingMore) {
  auto ad = LoadOne<RewardedAd>(this);
  ShowLog log;
  Watch(*ad, log);
  bool rewarded = false;
  ad->Show([&](const Reward&) { rewarded = true; });
  // Two frames are enough for "opened" and "paid" to be reported, so the release falls between
  // them and the reward.
  RunFrames(2);
  ad->Destroy();
  // Runs past the point where the ad would have ended by itself, so a timer that outlived Destroy
  // would add "closed" or give the reward.
  RunSeconds(6);
  EXPECT_EQ(log.events, (std::vector<std::string>{"opened", "paid 1500 USD"}));
  EXPECT_FALSE(rewarded);
}

TEST_F(SdkTest, BannerShowsAStripOnceLoadedUnlessHidden) {
  auto view = BannerView::Create("unit", AdSize::AnchoredAdaptiveFullWidth(), AdPosition::Top);
  int loaded = 0;
  view->onBannerAdLoaded.AddListener([&] { ++loaded; });
  view->LoadAd({});
  // LoadAd only starts the load: no strip may appear before the answer has come.
  EXPECT_TRUE(OverlayPresenter::Banners().empty());
  RunSeconds(1);
  EXPECT_EQ(loaded, 1);
  ASSERT_EQ(OverlayPresenter::Banners().size(), 1u);
  EXPECT_EQ(OverlayPresenter::Banners()[0].position, AdPosition::Top);
  // Hide, Show and Destroy change the presenter's list within the call, so no frame is run before
  // each check. Show brings the strip back without another load.
  view->Hide();
  EXPECT_TRUE(OverlayPresenter::Banners().empty());
  view->Show();
  EXPECT_EQ(OverlayPresenter::Banners().size(), 1u);
  view->Destroy();
  EXPECT_TRUE(OverlayPresenter::Banners().empty());

  // Hidden while it loads: it stays hidden once loaded.
  auto quiet = BannerView::Create("unit", AdSize::Banner(), AdPosition::Bottom);
  quiet->LoadAd({});
  // The order matters: the load is already under way when the banner is hidden, so its completion
  // must respect the hidden state and not put up a strip.
  quiet->Hide();
  RunSeconds(1);
  EXPECT_TRUE(quiet->loaded());
  EXPECT_TRUE(OverlayPresenter::Banners().empty());
  quiet->Destroy();

  ServiceConfig::Set("ads.banner.fill", false);
  auto empty = BannerView::Create("unit", AdSize::Banner(), AdPosition::Bottom);
  std::string failure;
  empty->onBannerAdLoadFailed.AddListener([&](const AdError& e) { failure = e.message; });
  empty->LoadAd({});
  RunSeconds(1);
  EXPECT_EQ(failure, "No fill.");
  EXPECT_TRUE(OverlayPresenter::Banners().empty());
}

TEST_F(SdkTest, ConsentFollowsTheRegionAndThePlayersAnswer) {
  struct Case {
    const char* name;
    bool required;
    const char* answer;
    // The status once the update has answered, and again once the form has been dealt with. They
    // differ only inside the region, where Required becomes Obtained for a refusal as well as for
    // an acceptance.
    ConsentStatus afterUpdate, afterForm;
    bool canRequestAds, personalised;
  };
  const std::vector<Case> cases = {
      {"outside the region", false, "accept", ConsentStatus::NotRequired,
       ConsentStatus::NotRequired, true, true},
      {"in the region, accepts", true, "accept", ConsentStatus::Required, ConsentStatus::Obtained,
       true, true},
      {"in the region, refuses", true, "refuse", ConsentStatus::Required, ConsentStatus::Obtained,
       true, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An obtained answer is remembered, so without the reset the third row would start with the
    // acceptance of the second and not be asked.
    ConsentInformation::Reset();
    ServiceConfig::Set("consent.required", c.required);
    ServiceConfig::Set("consent.answer", c.answer);
    // Starts out holding an error, so the check below passes only if the callback ran and cleared
    // it.
    std::optional<FormError> updateError{FormError{}};
    ConsentInformation::Update({}, [&](auto e) { updateError = e; });
    RunSeconds(1);
    EXPECT_FALSE(updateError);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), c.afterUpdate);
    EXPECT_EQ(ConsentInformation::IsConsentFormAvailable(), c.required);
    bool dismissed = false;
    // Called in every row, also where no form is required: the callback must still come, without
    // an error, since callers wait for it before they go on.
    ConsentForm::LoadAndShowConsentFormIfRequired([&](auto e) {
      dismissed = true;
      EXPECT_FALSE(e);
    });
    RunSeconds(1);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), c.afterForm);
    // A refusal still permits ad requests and only takes away personalisation, so the two
    // questions are checked apart.
    EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequestAds);
    EXPECT_EQ(ConsentInformation::PersonalisedAdsAllowed(), c.personalised);
    EXPECT_EQ(ConsentInformation::GetPrivacyOptionsRequirementStatus(),
              c.required ? PrivacyOptionsRequirementStatus::Required
                         : PrivacyOptionsRequirementStatus::NotRequired);
  }
}

TEST_F(SdkTest, ConsentUpdateErrorLeavesTheStatusUnknownAndDebugGeographyForcesTheRegion) {
  ServiceConfig::Set("consent.update_error", true);
  std::optional<FormError> error;
  // A failed update reports its error and leaves the status as it was, here Unknown, and ads may
  // not be requested in that state.
  ConsentInformation::Update({}, [&](auto e) { error = e; });
  RunSeconds(1);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->errorCode, 2);
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(ConsentInformation::CanRequestAds());

  ServiceConfig::Set("consent.update_error", false);
  ConsentRequestParameters p;
  // This test leaves consent.required unset, so the status of Required comes from the debug
  // geography in the request. It also shows that an update can succeed after one that failed.
  p.debugSettings = ConsentDebugSettings{DebugGeography::EEA, {"hash"}};
  ConsentInformation::Update(p, [](auto) {});
  RunSeconds(1);
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
}

TEST_F(SdkTest, AReturningPlayerIsNotAskedAgainAndCanChangeTheAnswerInPrivacyOptions) {
  ServiceConfig::Set("consent.required", true);
  ConsentInformation::Update({}, nullptr);
  RunSeconds(1);
  // No answer has been configured yet, so the form takes the default one, which the check after
  // the restart shows to be an acceptance.
  ConsentForm::LoadAndShowConsentFormIfRequired(nullptr);
  RunSeconds(1);
  ASSERT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);

  Restart();
  ServiceConfig::Set("consent.required", true);
  // The switch now says refuse while the stored answer says accept. Personalised ads staying
  // allowed after the update proves that the stored answer counts until a form is shown again.
  ServiceConfig::Set("consent.answer", "refuse");
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
  ConsentInformation::Update({}, nullptr);
  RunSeconds(1);
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
  EXPECT_TRUE(ConsentInformation::PersonalisedAdsAllowed());
  std::optional<FormError> error{FormError{}};
  // This form does ask again, takes the refusal from the switch and replaces the stored
  // acceptance.
  ConsentForm::ShowPrivacyOptionsForm([&](auto e) { error = e; });
  RunSeconds(1);
  EXPECT_FALSE(error);
  EXPECT_FALSE(ConsentInformation::PersonalisedAdsAllowed());

  // Outside the region there is nothing to change.
  ServiceConfig::Set("consent.required", false);
  ConsentInformation::Update({}, nullptr);
  RunSeconds(1);
  // `error` was emptied by the previous form, so a value in it now can only come from this call.
  ConsentForm::ShowPrivacyOptionsForm([&](auto e) { error = e; });
  RunSeconds(1);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "Privacy options are not required.");
}

TEST_F(SdkTest, OfflineSwitchRaisesStatusChangesBothWays) {
  std::vector<NetStatus> seen;
  Connectivity::onStatusChanged().AddListener([&](NetStatus s) { seen.push_back(s); });
  RunSeconds(1);
  // The first check of the connection is itself a change, so a listener added at the start hears
  // NetVerified once without any switch being touched.
  EXPECT_EQ(seen, std::vector<NetStatus>{NetStatus::NetVerified});
  ServiceConfig::Set("net.online", false);
  EXPECT_EQ(Connectivity::status(), NetStatus::NetVerified);  // not inside the call
  RunSeconds(1);
  EXPECT_EQ(Connectivity::status(), NetStatus::Offline);
  ServiceConfig::Set("net.online", true);
  RunSeconds(1);
  // Going offline is a single step, while coming back passes through PendingVerification before
  // the connection counts as verified.
  EXPECT_EQ(seen, (std::vector<NetStatus>{NetStatus::NetVerified, NetStatus::Offline,
                                          NetStatus::PendingVerification, NetStatus::NetVerified}));
}

TEST_F(SdkTest, CloudUnavailableReadsDefaultsAndKeepsNothing) {
  // Stored while the cloud is available, so the test can tell a value that is only out of reach
  // from one that was lost.
  CloudStore::SetString("k", "v");
  ServiceConfig::Set("cloud.available", false);
  EXPECT_FALSE(CloudStore::IsAvailable());
  EXPECT_EQ(CloudStore::GetString("k", "none"), "none");
  CloudStore::SetString("other", "x");
  EXPECT_TRUE(CloudStore::Snapshot().empty());
  // Starts as true, so only a listener call that reports failure can turn it to false.
  bool synced = true;
  CloudStore::onSynchronizeFinished().AddListener([&](bool ok) { synced = ok; });
  CloudStore::Synchronize();
  RunSeconds(1);
  EXPECT_FALSE(synced);
  ServiceConfig::Set("cloud.available", true);
  // "k" is readable again, and "other" is absent because a write made while the cloud is
  // unavailable is dropped and not queued.
  EXPECT_EQ(CloudStore::Snapshot(), std::vector<std::string>{"k"});
}

TEST_F(SdkTest, CloudKeepsTypesAndRemovesKeys) {
  CloudStore::SetLong("n", 5000);
  CloudStore::SetBool("b", true);
  CloudStore::SetString("s", "{\"coins\":3}");
  EXPECT_EQ(CloudStore::GetLong("n"), 5000);
  EXPECT_TRUE(CloudStore::GetBool("b"));
  EXPECT_EQ(CloudStore::GetString("s"), "{\"coins\":3}");
  EXPECT_EQ(CloudStore::GetLong("s", -1), -1);  // a text is not a number
  CloudStore::RemoveKey("n");
  EXPECT_EQ(CloudStore::Snapshot(), (std::vector<std::string>{"b", "s"}));
}

TEST_F(SdkTest, SignInFollowsItsSwitches) {
  struct Case {
    const char* name;
    bool available, signedIn;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"signed in", true, true, {"Authenticating", "Authenticated"}},
      {"sign-in refused", true, false, {"Authenticating", "error: Sign-in was cancelled."}},
      {"no service", false, true, {"error: The game service is not available on this device."}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row begins with a restart, so the sign-in of the row before does not decide the
    // outcome of this one.
    Restart();
    ServiceConfig::Set("native.available", c.available);
    ServiceConfig::Set("native.signed_in", c.signedIn);
    std::vector<std::string> seen;
    GameServices::onAuthStatusChanged().AddListener([&](AuthStatus s, const ServiceError* e) {
      // The error pointer is null for an ordinary status change. When it is set, its description
      // is recorded in place of the status, so the row without a service has one entry and no
      // "Authenticating" before it.
      seen.push_back(e ? "error: " + e->description : ToString(s));
    });
    GameServices::Authenticate();
    RunSeconds(1);
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(GameServices::LocalPlayer().displayName,
              c.expected.back() == "Authenticated" ? "Player" : "");
  }
}

TEST_F(SdkTest, ScoresAndAchievementsNeedASignedInPlayerAndAKnownId) {
  std::vector<std::string> seen;
  // The error is read only when `ok` is false, so each failed report has to bring one.
  auto record = [&](bool ok, const ServiceError* e) { seen.push_back(ok ? "ok" : e->description); };
  GameServices::ReportScore("board_best_score", 10, "", record);
  // Lets the first report be answered while nobody is signed in; without this second it could
  // overlap the sign-in below.
  RunSeconds(1);
  GameServices::Authenticate();
  RunSeconds(1);
  GameServices::ReportScore("board_best_score", 10, "tag", record);
  GameServices::ReportScore("nope", 10, "", record);
  GameServices::ReportAchievementProgress("ach_level_up_1", 100, record);
  GameServices::ReportAchievementProgress("nope", 100, record);
  RunSeconds(1);
  // The answers come in the order of the calls, failures and successes mixed, so one unknown id
  // does not hold up the reports after it.
  EXPECT_EQ(seen, (std::vector<std::string>{"The local player is not signed in.", "ok",
                                            "Unknown leaderboard id 'nope'.", "ok",
                                            "Unknown achievement id 'nope'."}));
}

TEST_F(SdkTest, NativeViewsListTheStoredEntriesAndReportTheirClose) {
  GameServices::Authenticate();
  RunSeconds(1);
  GameServices::ReportScore("board_best_distance", 4200, "", nullptr);
  GameServices::ReportAchievementProgress("ach_level_up_1", 100, nullptr);
  RunSeconds(1);
  bool closed = false;
  GameServices::ShowLeaderboards(LeaderboardTimeScope::AllTime, [&] { closed = true; });
  const ListOverlay* list = OverlayPresenter::List();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->title, "Leaderboards");
  // The line is searched for and not expected at a fixed index, but its text must match exactly:
  // four spaces, the rank, the name, two spaces and the score.
  EXPECT_NE(std::find(list->lines.begin(), list->lines.end(), "    1. Player  4200"),
            list->lines.end());
  // `list` belongs to the presenter and is not read after this call, which closes the overlay it
  // points to.
  OverlayPresenter::PressClose();
  EXPECT_FALSE(closed);  // reported in the next frame
  RunFrames(1);
  EXPECT_TRUE(closed);

  GameServices::ShowAchievements(nullptr);
  ASSERT_TRUE(OverlayPresenter::List());
  // Entry 5 is ach_level_up_1, reported at 100 above, so it is ticked. Entry 6 was never reported
  // and shows its percentage instead.
  EXPECT_EQ(OverlayPresenter::List()->lines[5], "[x] Level 5");
  EXPECT_EQ(OverlayPresenter::List()->lines[6], "[ ] Level 15 (0%)");
}

TEST_F(SdkTest, UpdaterMailShareAndTrackingFollowTheirSwitches) {
  ServiceConfig::Set("updater.available", true);
  UpdateStatus status = UpdateStatus::Unknown;
  AppUpdater::RequestUpdateInfo([&](UpdateInfo info, auto) { status = info.status; });
  std::vector<float> progress;
  // An error is recorded as -1. Progress such as 0, 0.5, -1 would then fail both the check of the
  // last value and the check that the values never fall.
  AppUpdater::PromptUpdate({"Updating...", "", false, true},
                           [&](float p, const ServiceError* e) { progress.push_back(e ? -1 : p); });
  RunSeconds(4);
  EXPECT_EQ(status, UpdateStatus::Available);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), 0.0f);
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

  ServiceConfig::Set("mail.can_send", false);
  EXPECT_FALSE(MailComposer::CanSendMail());
  // This result and the two below start at a value other than the expected one, so each check also
  // proves that its callback ran.
  MailResult mail = MailResult::Unknown;
  MailComposer composer;
  composer.Show([&](MailResult r, auto) { mail = r; });
  ServiceConfig::Set("share.result", "Cancelled");
  ShareResult share = ShareResult::Unknown;
  ShareSheet sheet;
  sheet.AddText("Check out my High Score!");
  sheet.Show([&](ShareResult r, auto) { share = r; });
  ServiceConfig::Set("analytics.tracking", "Denied");
  TrackingAuthorization tracking = TrackingAuthorization::Authorized;
  GameAnalytics::RequestTrackingAuthorization([&](TrackingAuthorization t) { tracking = t; });
  RunSeconds(1);
  EXPECT_EQ(mail, MailResult::Failed);
  EXPECT_EQ(share, ShareResult::Cancelled);
  EXPECT_EQ(tracking, TrackingAuthorization::Denied);
}

TEST_F(SdkTest, ShareWritesImageAndTextToAFolderInTheDataFolder) {
  // 4 by 2 pixels with 3 channels need 24 bytes, all set to 200 here; the buffer has to match the
  // three sizes in front of it.
  Image image{4, 2, 3, std::vector<uint8_t>(4 * 2 * 3, 200)};
  ShareSheet sheet;
  sheet.AddImage(image);
  sheet.AddText("Check out my High Score!");
  ShareResult result = ShareResult::Unknown;
  sheet.Show([&](ShareResult r, auto) { result = r; });
  RunSeconds(1);
  EXPECT_EQ(result, ShareResult::Done);
  // Shares and the images within them are numbered from 1. The text file ends with a line break
  // that was not part of the added text.
  EXPECT_TRUE(std::filesystem::exists(dataDir.File("shared/share-1/image-1.jpg")));
  EXPECT_EQ(ReadFile(dataDir.File("shared/share-1/text.txt")), "Check out my High Score!\n");
}

TEST_F(SdkTest, MailGoesToTheUrlOpenerWithAnEncodedSubject) {
  MailComposer mail;
  mail.SetToRecipients({"help@example.org"});
  mail.SetSubject("Quelmar v0.1.0");
  mail.SetBody("Hi there");
  mail.Show(nullptr);
  RunSeconds(1);
  EXPECT_TRUE(
      engine::Log::Contains("mailto:help@example.org?subject=Quelmar%20v0.1.0&body=Hi%20there"));
  // Letters, digits and the marks - . _ ~ stay as they are. Everything else is encoded byte by
  // byte, so é, two bytes in UTF-8, becomes %C3%A9.
  EXPECT_EQ(PercentEncode("a-b.c_d~e é"), "a-b.c_d~e%20%C3%A9");
}

TEST_F(SdkTest, AnalyticsEventsAreAppendedAsJsonLinesInOrder) {
  Analytics::LogEvent(
      Analytics::kEventAdImpression,
      {{"ad_platform", std::string("local")}, {"value", 1.5}, {"precision", int64_t(1)}});
  // Starting game analytics writes a line of its own. That makes four events in all and puts the
  // progression event at index 2.
  GameAnalytics::Initialize();
  GameAnalytics::NewProgressionEvent(ProgressionStatus::Complete, "3 Tutorial");
  CrashReporting::RecordException("boom");
  std::istringstream lines(ReadFile(Analytics::LogFile()));
  std::vector<nlohmann::ordered_json> events;
  // Each line has to be a complete JSON value, since parse throws on a broken one and the test
  // then fails. The ordered type keeps the parameters in the order they were logged, which the
  // comparison of the dumped text needs.
  for (std::string line; std::getline(lines, line);)
    events.push_back(nlohmann::ordered_json::parse(line));
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0]["event"], "ad_impression");
  EXPECT_EQ(events[0]["params"].dump(), R"({"ad_platform":"local","value":1.5,"precision":1})");
  EXPECT_EQ(events[2]["params"]["progression"], "3 Tutorial");
  EXPECT_EQ(events[3]["service"], "crash");
}

TEST_F(SdkTest, RequestsCarryTheirExtrasToTheLedger) {
  AdRequest r;
  r.extras["npa"] = "1";
  InterstitialAd::Load(MobileAds::AdUnitId(AdFormat::Interstitial), r, nullptr);
  // Checked without running a frame: the request is counted inside Load, before any answer, and a
  // null callback is accepted.
  EXPECT_EQ(MobileAds::RequestCount(AdFormat::Interstitial), 1);
  EXPECT_EQ(MobileAds::LastRequest(AdFormat::Interstitial).extras.at("npa"), "1");
  EXPECT_EQ(MobileAds::AdUnitId(AdFormat::Rewarded, "ios"), "local-ios-rewarded");
}
