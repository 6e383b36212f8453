#pragma once
// What every ad module shares around the ads service: the request (personalised or not by the
// player's consent, read anew for each request), the ad source of a response, and the retry
// with exponential backoff after a failed load.

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Routine.h"
#include "sdk/ads/AdTypes.h"

class AdMobRequestHelper {
 public:
  /// Returns a new request; "npa" = "1" unless consent was obtained or is not required.
  static sdk::AdRequest BuildRequest();
  /// Returns (ad source, response id): the mediation adapter class name or "unknown_source",
  /// the response id or "unknown_response".
  static std::pair<std::string, std::string> ExtractInfo(const sdk::ResponseInfo* info);
  /// Returns the wait before retry number retryIndex + 1: min(backoffMax, base^min(i+1, cap)).
  static float RetryWait(int retryIndex, float backoffBase, float backoffMax, int cap);
  /// A routine for the module's own object: waits RetryWait in real time, then calls
  /// updateRetry with the new attempt count and loader. Ends silently with its object.
  static engine::Routine RetryAfter(std::function<void()> loader, int retryIndex,
                                    std::function<void(int)> updateRetry, float backoffBase,
                                    float backoffMax, int cap);
  /// Does nothing; nothing calls it.
  static void LogPaidFirebase(const std::string&, const sdk::AdValue&, const std::string&,
                              const std::string&) {}
};

/// An empty helper kept beside the request builder; nothing sets or reads its fields.
class AdMobGAHelper {
 public:
  static std::string _cachedCountry;
  static bool _countryApplied;
  /// Does nothing; nothing calls it.
  static void LogPaidGA(const std::string&, const sdk::AdValue&, const std::string&) {}
};
