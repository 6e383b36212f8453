#pragma once
// Interstitial ads, shown by the ad policy at the end of a run.

#include <functional>
#include <memory>

#include "game/services/AdMobFullScreenModule.h"

class AdMobInterstitial : public AdMobFormatModule<sdk::InterstitialAd> {
 public:
  AdMobInterstitial();
  void LoadInterstitial() { Load(); }
  /// Shows the held interstitial; onClosed runs exactly once: when it closes, when it fails to
  /// show, or at once when none was ready (a load starts) or one is already on screen.
  void ShowInterstitial(std::function<void()> onClosed);
  /// Returns the held interstitial, or null.
  std::shared_ptr<sdk::InterstitialAd> interstitial() const { return heldAd(); }
};
