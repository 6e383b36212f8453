#pragma once
// Rewarded ads: free coins, free ambers, a revive, or the start offer's three lives.

#include <functional>
#include <memory>
#include <string>

#include "game/services/AdMobFullScreenModule.h"

class AdMobRewarded : public AdMobFormatModule<sdk::RewardedAd> {
 public:
  bool isRewardedLoaded = false;  ///< An ad is loaded and not yet shown.

  AdMobRewarded();
  void LoadRewarded() { Load(); }
  /// Shows the held ad. Exactly one callback answers: earned (with the network's reward) when
  /// the reward is earned, declined when the ad closes without it, failed when it fails to
  /// show or, at once, when nothing is ready ("Ad not ready"; a load starts) or an ad is
  /// already on screen ("Ad already showing").
  void ShowRewardedAd(std::function<void(const sdk::Reward&)> onEarned,
                      std::function<void()> onDeclined,
                      std::function<void(const std::string&)> onFailed) {
    ShowRewardedWithCallbacks(std::move(onEarned), std::move(onDeclined), std::move(onFailed));
  }
  /// Returns the held ad, or null.
  std::shared_ptr<sdk::RewardedAd> rewarded() const { return heldAd(); }

 protected:
  void SetLoadedFlag(bool loaded) override { isRewardedLoaded = loaded; }
};
