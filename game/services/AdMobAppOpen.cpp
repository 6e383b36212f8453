/*
 * Shows an app-open ad when the app regains focus after being in the background. Full-screen ads
 * reported through the watch set a suppress flag, so focus changes while one is open do not
 * trigger another. A cooldown counted from the last show spaces the ads out, and an ad that is not
 * ready is loaded instead.
 */
#include "game/services/AdMobAppOpen.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/services/AdMobEvents.h"

namespace {
engine::Routine ReleaseNextFrame(AdMobAppOpen* module) {
  // The one-frame delay keeps a focus gain in the same frame as the ad's closing suppressed.
  co_await engine::NextFrame();
  module->suppressAppOpen = false;
  module->releaseRoutine = {};
}
}  // namespace

AdMobAppOpen::AdMobAppOpen()
    : AdMobFormatModule(sdk::AdFormat::AppOpen,
                        {"[AdMobAppOpen]", "Loading...", "✅ Loaded", nullptr, "Closed.", nullptr,
                         "❌ Failed to show: ", false},
                        true),
      now([] { return engine::Time::realtimeSinceStartup(); }) {}

void AdMobAppOpen::OnEnable() {
  AdMobFullScreenModule::OnEnable();
  watch_.Start([this](const std::string& k) { OnFullscreenAdOpened(k); },
               [this](const std::string& k) { OnFullscreenAdClosed(k); });
}

void AdMobAppOpen::OnModuleOff() {
  watch_.Stop();
  if (releaseRoutine) StopRoutine(releaseRoutine);
  releaseRoutine = {};
  // Clearing both flags keeps a later enable from starting suppressed or counting an old trip to
  // the background.
  suppressAppOpen = false;
  wasInBackground = false;
}

bool AdMobAppOpen::CanShowDueToCooldown() const {
  // A negative time means no show yet, so no cooldown applies; otherwise a show at 100 s with a 30
  // s cooldown blocks the next until 130 s.
  if (lastShowTime < 0) return true;
  return now() - lastShowTime >= cooldownSeconds;
}

void AdMobAppOpen::TryShowAppOpen() {
  if (!CanShowDueToCooldown()) {
    engine::LogInfo("[AdMobAppOpen] Cooldown active, skipping.");
    return;
  }
  if (HasAdReady()) {
    ShowAppOpen();
    return;
  }
  engine::LogInfo("[AdMobAppOpen] Not ready, loading...");
  Load();
}

void AdMobAppOpen::ShowAppOpen() {
  if (!HasAdReady() || isShowing) {
    engine::LogWarning("[AdMobAppOpen] Show called but ad not ready.");
    return;
  }
  isShowing = true;
  lastShowTime = now();
  PresentHeldAd(nullptr);
  RaiseOpened();
}

void AdMobAppOpen::OnAppFocus(bool focused) {
  if (!focused) {
    wasInBackground = true;
    return;
  }
  if (!autoShowOnResume || suppressAppOpen || !wasInBackground) return;
  wasInBackground = false;
  TryShowAppOpen();
}

void AdMobAppOpen::OnFullscreenAdOpened(const std::string&) {
  suppressAppOpen = true;
}

void AdMobAppOpen::OnFullscreenAdClosed(const std::string&) {
  // Replacing a pending release makes the frame count from the latest close.
  if (releaseRoutine) StopRoutine(releaseRoutine);
  releaseRoutine = StartRoutine(ReleaseNextFrame(this));
}
