#pragma once
// The ad event hub: seven events that every ad module raises with its format key ("app_open",
// "banner", "interstitial", "rewarded", "rewarded_interstitial"), so that one module can react
// to another's full-screen ads without a reference to it. The banner and the app-open module
// listen to the opened and closed events; nothing else listens.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "sdk/ads/AdTypes.h"

class AdMobEvents {
 public:
  static engine::Event<const std::string&> OnAdLoaded;
  static engine::Event<const std::string&, const std::string&> OnAdLoadFailed;
  static engine::Event<const std::string&> OnAdOpened;
  static engine::Event<const std::string&> OnAdClosed;
  static engine::Event<const std::string&, const std::string&> OnAdFailedToShow;
  static engine::Event<const std::string&, const sdk::Reward&> OnUserEarnedReward;
  /// Format key, micros, currency code, ad source, ad-unit id.
  static engine::Event<const std::string&, int64_t, const std::string&, const std::string&,
                       const std::string&>
      OnPaidEvent;

  /// Each raises its event when it has listeners.
  static void InvokeAdLoaded(const std::string& key);
  static void InvokeAdLoadFailed(const std::string& key, const std::string& message);
  static void InvokeAdOpened(const std::string& key);
  static void InvokeAdClosed(const std::string& key);
  static void InvokeAdFailedToShow(const std::string& key, const std::string& message);
  static void InvokeRewarded(const std::string& key, const sdk::Reward& reward);
  static void InvokePaidEvent(const std::string& key, int64_t micros, const std::string& currency,
                              const std::string& adSource, const std::string& adUnitId);
};

/// The hub's full-screen opened and closed events as one module hears them. An ad that fails
/// to show never closes, so its failure is heard as a close.
class FullscreenAdWatch {
 public:
  void Start(std::function<void(const std::string&)> onOpened,
             std::function<void(const std::string&)> onClosed);
  void Stop();

 private:
  engine::ListenerToken opened_ = 0, closed_ = 0, failed_ = 0;
};
