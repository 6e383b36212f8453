#pragma once
// Turns an ad's revenue into the analytics service's ad-impression event. No module calls it:
// the modules report revenue through the event hub.

#include "engine/core/Component.h"
#include "sdk/ads/AdTypes.h"

class AdsOnPaidEvents : public engine::Component {
 public:
  /// Logs the ad-impression event; a missing value gives "USD", 0 and precision 0, missing
  /// adapter information "unknown".
  static void LogPaidEvent(const sdk::AdValue* adValue, const sdk::ResponseInfo* responseInfo);
  void BannerPaid(const sdk::AdValue* v, const sdk::ResponseInfo* i) { LogPaidEvent(v, i); }
  void InterstitialPaid(const sdk::AdValue* v, const sdk::ResponseInfo* i) { LogPaidEvent(v, i); }
  void RewardedInterstitialPaid(const sdk::AdValue* v, const sdk::ResponseInfo* i) {
    LogPaidEvent(v, i);
  }
  void RewardedVideoPaid(const sdk::AdValue* v, const sdk::ResponseInfo* i) { LogPaidEvent(v, i); }
  void AppOpenPaid(const sdk::AdValue* v, const sdk::ResponseInfo* i) { LogPaidEvent(v, i); }
};
