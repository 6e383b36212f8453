/*
 * Builds ad requests from the current consent status, names the source of a response, and paces
 * reloads after a failed load. RetryAfter takes its wait from RetryWait and hands the new attempt
 * number back through updateRetry, so the caller's counter can feed the next, longer wait.
 */
#include "game/services/AdMobRequestHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "sdk/consent/Consent.h"

std::string AdMobGAHelper::_cachedCountry;
bool AdMobGAHelper::_countryApplied = false;

sdk::AdRequest AdMobRequestHelper::BuildRequest() {
  sdk::AdRequest request;
  const sdk::ConsentStatus status = sdk::ConsentInformation::GetConsentStatus();
  if (status == sdk::ConsentStatus::Obtained || status == sdk::ConsentStatus::NotRequired) {
    engine::LogInfo("[AdMobRequestHelper] Personalized ads allowed.");
  } else {
    request.extras.emplace("npa", "1");
    engine::LogInfo("[AdMobRequestHelper] Using Non-Personalized Ads (NPA).");
  }
  return request;
}

std::pair<std::string, std::string> AdMobRequestHelper::ExtractInfo(const sdk::ResponseInfo* info) {
  const bool hasSource = info && !info->mediationAdapterClassName.empty();
  const bool hasResponse = info && !info->responseId.empty();
  return {hasSource ? info->mediationAdapterClassName : std::string("unknown_source"),
          hasResponse ? info->responseId : std::string("unknown_response")};
}

float AdMobRequestHelper::RetryWait(int retryIndex, float backoffBase, float backoffMax, int cap) {
  // The cap bounds the exponent and backoffMax the result. With base 2, maximum 30 and cap 6,
  // index 0 waits 2 s, index 2 waits 8 s, and index 4 gives 32, held at 30.
  const int n = std::min(retryIndex + 1, cap);
  return std::min(backoffMax, std::pow(backoffBase, float(n)));
}

engine::Routine AdMobRequestHelper::RetryAfter(std::function<void()> loader, int retryIndex,
                                               std::function<void(int)> updateRetry,
                                               float backoffBase, float backoffMax, int cap) {
  const int n = std::min(retryIndex + 1, cap);
  const float wait = RetryWait(retryIndex, backoffBase, backoffMax, cap);
  engine::LogInfo("[AdMobRequestHelper] Retry in {:.0f}s ...", wait);
  co_await engine::RealSeconds(wait);
  // The count is updated before the load starts, so a load that fails at once already sees the new
  // number.
  if (updateRetry) updateRetry(n);
  if (loader) loader();
}
