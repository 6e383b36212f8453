#pragma once
// App-open ads: asked for by the ad policy at launch and tried by the module itself when the
// app returns from the background, at most once per cooldown, and never while another
// full-screen ad is up (or in the frame after it closed). The cooldown counts seconds of the
// engine's real clock; `lastShowTime` lives in memory only, so the first show of a process is
// never held back.

#include <functional>
#include <memory>

#include "game/services/AdMobEvents.h"
#include "game/services/AdMobFullScreenModule.h"

class AdMobAppOpen : public AdMobFormatModule<sdk::AppOpenAd> {
 public:
  bool autoShowOnResume = true;
  float cooldownSeconds = 3600;
  double lastShowTime = -1;  ///< Real seconds at the last show; -1: never in this process.
  bool suppressAppOpen = false;
  bool wasInBackground = false;
  engine::RoutineHandle releaseRoutine;
  /// The clock of the cooldown, in seconds (the engine's real clock; tests inject their own).
  std::function<double()> now;

  AdMobAppOpen();
  /// Also listens to the hub's opened and closed events.
  void OnEnable() override;

  void LoadAppOpenAd() { Load(); }
  /// Shows an ad unless the cooldown forbids it; with none ready, loads one.
  void TryShowAppOpen();
  /// Shows the held ad if it can be shown.
  void ShowAppOpen();
  /// True when no show happened in this process, or the cooldown has passed since the last.
  bool CanShowDueToCooldown() const;
  /// Focus lost marks the app as in the background; regained tries an ad.
  void OnAppFocus(bool focused) override;
  void OnFullscreenAdOpened(const std::string& key);
  /// Also heard for a full-screen ad that failed to show (it never closes).
  void OnFullscreenAdClosed(const std::string& key);
  /// Returns the held ad, or null.
  std::shared_ptr<sdk::AppOpenAd> appOpenAd() const { return heldAd(); }

 protected:
  void OnModuleOff() override;

 private:
  FullscreenAdWatch watch_;
};
