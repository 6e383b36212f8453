// The start-up chain (consent, then the ads service, then the modules and the policy), the
// request's non-personalised extra by consent status, and the retry of failed loads.

#include "AdsFixture.h"

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "game/services/AdMobInitializer.h"
#include "game/services/AdMobRequestHelper.h"
#include "game/services/AdsOnPaidEvents.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/consent/Consent.h"

namespace {

// One row of the consent table. The required, answer and error fields configure the consent
// service before the flow starts; status and npa are what the test expects after it.
struct ConsentCase {
  const char* name;
  bool required;
  const char* answer;
  bool updateError;
  bool formError;
  sdk::ConsentStatus status;  // after the flow
  bool npa;                   // requests carry "npa" = "1"
};

// Errors must not block the ads: all five rows expect exactly one ready signal and one initialised
// signal. The extra is expected for the two rows that end as Unknown or Required, and is absent
// for NotRequired and Obtained.
TEST_F(AdsTest, EveryConsentOutcomeStartsTheAdsOnceAndSetsTheRequestsExtra) {
  const ConsentCase cases[] = {
      {"outside the region", false, "accept", false, false, sdk::ConsentStatus::NotRequired, false},
      {"asked and accepted", true, "accept", false, false, sdk::ConsentStatus::Obtained, false},
      // Obtained counts as personalised whatever the player chose in the form.
      {"asked and refused", true, "refuse", false, false, sdk::ConsentStatus::Obtained, false},
      {"update error (offline)", false, "accept", true, false, sdk::ConsentStatus::Unknown, true},
      {"form error", true, "accept", false, true, sdk::ConsentStatus::Required, true},
  };
  for (const ConsentCase& c : cases) {
    SCOPED_TRACE(c.name);
    RestartQuick();
    sdk::ServiceConfig::Set("consent.required", c.required);
    sdk::ServiceConfig::Set("consent.answer", c.answer);
    sdk::ServiceConfig::Set("consent.update_error", c.updateError);
    sdk::ServiceConfig::Set("consent.form_error", c.formError);
    // The consent state is static, so it is reset between rows; otherwise a row could start from
    // the status the previous one obtained.
    sdk::ConsentInformation::Reset();
    int ready = 0, initialized = 0;
    // The listeners go in before BuildReady(), since the signals are not repeated for latecomers.
    // Their tokens are kept because the events are static while the lambdas capture this row's
    // counters by reference, so they must be removed before the counters go out of scope.
    auto t1 = ConsentManager::OnMobileAdsReady.AddListener([&] { ++ready; });
    auto t2 = AdMobInitializer::OnAdMobInitialized.AddListener([&] { ++initialized; });
    BuildReady();
    RunSeconds(1);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(ads->consentManagerRef->isConsentFlowComplete);
    EXPECT_EQ(sdk::ConsentInformation::GetConsentStatus(), c.status);
    const auto extras = sdk::MobileAds::LastRequest(sdk::AdFormat::Rewarded).extras;
    // The count is tested first because at() throws when the key is missing.
    EXPECT_EQ(extras.count("npa") == 1 && extras.at("npa") == "1", c.npa);
    ConsentManager::OnMobileAdsReady.RemoveListener(t1);
    AdMobInitializer::OnAdMobInitialized.RemoveListener(t2);

    // A listener that comes after the signals hears nothing, and nothing starts twice.
    int late = 0;
    auto t3 = AdMobInitializer::OnAdMobInitialized.AddListener([&] { ++late; });
    // Resetting clears the completed flag but does not run the flow again: a second later the flag
    // is still false and the late listener has heard nothing.
    ads->consentManagerRef->ResetConsentForTesting();
    RunSeconds(1);
    EXPECT_EQ(late, 0);
    EXPECT_FALSE(ads->consentManagerRef->isConsentFlowComplete);
    AdMobInitializer::OnAdMobInitialized.RemoveListener(t3);
    gmGo = nullptr;
  }
}

TEST_F(AdsTest, PrivacyOptionsWaitForTheFlowAndOpenOnlyWhenRequired) {
  sdk::ServiceConfig::Set("consent.delay", 0.5);
  sdk::ServiceConfig::Set("consent.required", true);
  BuildLayer();
  // Two frames are far shorter than the 0.5 s consent delay, so the request below arrives while
  // the flow is still open and is answered with a log line.
  RunFrames(2);
  ads->OpenConsentWindow();
  EXPECT_TRUE(engine::Log::Contains(
      "[ConsentManager] Privacy options requested before consent flow finished."));
  ASSERT_TRUE(RunUntil([&] { return ads->consentManagerRef->isConsentFlowComplete; }, 3));
  EXPECT_TRUE(ads->consentManagerRef->ShouldShowPrivacyButton());
  ads->OpenConsentWindow();
  RunSeconds(1);
  EXPECT_TRUE(engine::Log::Contains("[ConsentManager] Privacy options updated successfully."));
}

TEST_F(AdsTest, DebugSettingsAreAttachedOnlyInDebugMode) {
  BuildLayer();
  // Both debug fields are filled in, but debug mode is not switched on here. The parameters must
  // therefore carry no debug settings, and the log must not mention the simulation.
  ads->consentManagerRef->simulateEEAUser = true;
  ads->consentManagerRef->testDeviceHashedId = "ABC";
  RunFrames(2);
  EXPECT_FALSE(sdk::ConsentInformation::LastParameters().debugSettings.has_value());
  EXPECT_FALSE(engine::Log::Contains("DEBUG: Simulating EEA user"));
}

TEST_F(AdsTest, RetryWaitsGrowToAMinuteAndASuccessResetsThem) {
  struct {
    int index;
    float wait;
  } waits[] = {{0, 2}, {1, 4}, {2, 8}, {3, 16}, {4, 32}, {5, 60}, {6, 60}, {20, 60}};
  for (auto w : waits)
    EXPECT_EQ(AdMobRequestHelper::RetryWait(w.index, 2, 60, 10), w.wait) << w.index;

  // In the module: the waits are real time (a pause does not hold them back).
  sdk::ServiceConfig::Set("ads.rewarded.fill", false);
  BuildLayer();
  AdMobRewarded* rewarded = ads->rewardedAdRef.get();
  ASSERT_TRUE(RunUntil([&] { return Requests(sdk::AdFormat::Rewarded) == 1; }, 2));
  engine::Time::SetTimeScale(0);
  // Each wait is checked from both sides: for 8 s, no new request by 7.8 s and one by about 8.2 s.
  // The margin also absorbs the frames a failure needs to arrive before the next wait starts.
  for (float wait : {2.f, 4.f, 8.f, 16.f, 32.f, 60.f, 60.f}) {
    const int before = Requests(sdk::AdFormat::Rewarded);
    RunSeconds(wait - 0.2);
    EXPECT_EQ(Requests(sdk::AdFormat::Rewarded), before)
        << "too early for the " << wait << " s wait";
    EXPECT_TRUE(RunUntil([&] { return Requests(sdk::AdFormat::Rewarded) == before + 1; }, 0.4))
        << "after the " << wait << " s wait";
  }
  RunFrames(2);  // the seventh retry's failure arrives
  // Eight loads have failed by now, the first one and seven retries. The count equals the retries
  // sent, and the wait for the next one is already running.
  EXPECT_EQ(rewarded->retryAttempt, 7);
  EXPECT_TRUE(rewarded->IsRetryPending());
  engine::Time::SetTimeScale(1);

  // A load that succeeds stops the pending wait and resets the count.
  sdk::ServiceConfig::Set("ads.rewarded.fill", true);
  // Loads by hand while a retry is still pending, which is the case where an old timer could fire
  // later.
  rewarded->Load();
  RunFrames(2);
  EXPECT_TRUE(rewarded->isRewardedLoaded);
  EXPECT_EQ(rewarded->retryAttempt, 0);
  EXPECT_FALSE(rewarded->IsRetryPending());
  const int loaded = Requests(sdk::AdFormat::Rewarded);
  // Longer than the 60 s cap, so a wait left over from the failures would have shown up as an
  // extra request.
  RunSeconds(65);
  EXPECT_EQ(Requests(sdk::AdFormat::Rewarded), loaded) << "a stale wait reloaded";
  EXPECT_TRUE(rewarded->isRewardedLoaded);

  // The next failure waits 2 s again.
  sdk::ServiceConfig::Set("ads.rewarded.fill", false);
  rewarded->Load();
  RunFrames(2);
  const int failed = Requests(sdk::AdFormat::Rewarded);
  // Just past the first 2 s wait and well short of the 4 s one that would follow it, so exactly
  // one more request is expected.
  RunSeconds(2.2);
  EXPECT_EQ(Requests(sdk::AdFormat::Rewarded), failed + 1);
}

TEST_F(AdsTest, AModuleSwitchedOffDuringARetryWaitNeverLoadsFromIt) {
  sdk::ServiceConfig::Set("ads.interstitial.fill", false);
  BuildLayer();
  ASSERT_TRUE(RunUntil([&] { return Requests(sdk::AdFormat::Interstitial) == 1; }, 2));
  // Lets the failed answer arrive, so the module is switched off with its retry already waiting.
  RunFrames(2);
  ads->interstitialAdRef->gameObject().SetActive(false);
  RunSeconds(5);
  EXPECT_EQ(Requests(sdk::AdFormat::Interstitial), 1);
}

// The value is in micros: 1500000 becomes 1.5. With no response details the event says "unknown",
// and with no value at all it is still logged, with USD as its currency.
TEST_F(AdsTest, AdImpressionEventsCarryValueCurrencyAndUnknowns) {
  sdk::AdValue value{1500000, "EUR", sdk::AdValue::Precision::Precise};
  AdsOnPaidEvents::LogPaidEvent(&value, nullptr);
  AdsOnPaidEvents::LogPaidEvent(nullptr, nullptr);
  std::ifstream in(sdk::Analytics::LogFile());
  std::vector<nlohmann::json> events;
  // With exceptions turned off, a line that is not valid JSON parses to a discarded value, which
  // is not an object and is skipped.
  for (std::string line; std::getline(in, line);)
    if (auto j = nlohmann::json::parse(line, nullptr, false); j.is_object()) events.push_back(j);
  ASSERT_EQ(events.size(), 2u);
  // Searching the dumped text checks the values without depending on the parameter names.
  const std::string first = events[0]["params"].dump(), second = events[1]["params"].dump();
  EXPECT_NE(first.find("1.5"), std::string::npos) << first;
  EXPECT_NE(first.find("EUR"), std::string::npos) << first;
  EXPECT_NE(first.find("Precise"), std::string::npos) << first;
  EXPECT_NE(first.find("unknown"), std::string::npos) << first;
  EXPECT_NE(second.find("USD"), std::string::npos) << second;
}

}  // namespace
