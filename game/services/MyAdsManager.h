#pragma once
// The ad policy. The run's stand-in until the ad policy is built: no ad is ever loaded, so
// the start offer is skipped, the revive offer has no video and no interstitial is shown.
// Every request is logged and answered by nothing.

#include "engine/core/Component.h"

/// The purpose of a rewarded ad.
enum class VideoType { FreeCoins = 0, FreeAmbars = 1, Resurrect = 2, ExtraLifes = 3 };

class MyAdsManager : public engine::Component {
 public:
  int auto_interstitialRequests = 0;  ///< End-of-run interstitials asked for.
  bool auto_isBannerShown = false;

  bool IsRewardedInterstitialAvailable() const { return false; }
  bool IsRewardedVideoAvailable() const { return false; }
  /// Would show the start offer's rewarded interstitial; nothing is loaded.
  void ShowRewardedInterstitial();
  /// Would show a rewarded ad for a purpose; nothing is loaded.
  void ShowRewardedVideo(VideoType type);
  /// Asks for the end-of-run interstitial; none is shown.
  void ShowInterstitial();
  void ShowBannerBottom();
  /// Shows the banner at the top of the screen (the menu's).
  void ShowBannerTop();
  void HideBanner();
  /// Would open the consent SDK's privacy-options form; there is none here.
  void OpenConsentWindow();
};
