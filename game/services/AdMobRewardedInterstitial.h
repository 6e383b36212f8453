#pragma once
// Rewarded interstitial ads: the start offer's three lives.

#include <functional>
#include <memory>
#include <string>

#include "game/services/AdMobFullScreenModule.h"

class AdMobRewardedInterstitial : public AdMobFormatModule<sdk::RewardedInterstitialAd> {
 public:
  bool isRewardedInterstitialLoaded = false;  ///< An ad is loaded and not yet shown.

  AdMobRewardedInterstitial();
  void LoadRewardedInterstitial() { Load(); }
  /// Shows the held ad; the callbacks answer as the rewarded module's do.
  void ShowRewardedInterstitial(std::function<void(const sdk::Reward&)> onEarned,
                                std::function<void()> onDeclined,
                                std::function<void(const std::string&)> onFailed) {
    ShowRewardedWithCallbacks(std::move(onEarned), std::move(onDeclined), std::move(onFailed));
  }
  /// Returns the held ad, or null.
  std::shared_ptr<sdk::RewardedInterstitialAd> rewardedInterstitial() const { return heldAd(); }

 protected:
  void SetLoadedFlag(bool loaded) override { isRewardedInterstitialLoaded = loaded; }
};
