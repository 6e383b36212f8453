/*
 * Runs the life of one banner view: creation, showing, hiding, timed replacement and release.
 * Nothing is created until the initializer's ready event sets `sdkReady`; after that the start
 * option, ShowBanner and the refresh loop create through CreateAndLoadBanner, which releases the
 * old view before it makes a new one. `isManuallyHidden` holds the caller's wish and stays apart
 * from the temporary hiding under a full-screen ad. The listeners capture `this`, so OnDisable
 * takes them off along with the view and the refresh routine.
 */
#include "game/services/AdMobBanner.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/AdMobEvents.h"
#include "game/services/AdMobInitializer.h"
#include "game/services/AdMobRequestHelper.h"
#include "sdk/ads/MobileAds.h"

void AdMobBanner::OnEnable() {
  readyToken_ = AdMobInitializer::OnAdMobInitialized.AddListener([this] { OnAdMobReady(); });
  watch_.Start([this](const std::string& k) { OnFullscreenAdOpened(k); },
               [this](const std::string& k) { OnFullscreenAdClosed(k); });
}

// `sdkReady` is kept, so after a re-enable ShowBanner can create a banner without waiting for
// another ready event.
void AdMobBanner::OnDisable() {
  AdMobInitializer::OnAdMobInitialized.RemoveListener(readyToken_);
  readyToken_ = 0;
  watch_.Stop();
  StopRefreshRoutine();
  InternalDestroyBanner();
  isCreating = false;
}

void AdMobBanner::OnAdMobReady() {
  sdkReady = true;
  if (showBannerOnStart) CreateAndLoadBanner();
}

// Casts by number, so BannerPlacement has to keep the numbering of sdk::AdPosition: 3 passes
// through as position 3, while 6 or -1 becomes Bottom.
sdk::AdPosition AdMobBanner::GetPosition() const {
  const int p = int(bannerPlacement);
  if (p < 0 || p > 5) return sdk::AdPosition::Bottom;
  return sdk::AdPosition(p);
}

std::string AdMobBanner::GetAdUnitId() const {
  return sdk::MobileAds::AdUnitId(sdk::AdFormat::Banner);
}

bool AdMobBanner::IsVisible() const {
  return bannerView && bannerView->visible();
}

void AdMobBanner::ShowBanner() {
  isManuallyHidden = false;
  if (!bannerView) {
    engine::LogInfo("[AdMobBanner] No banner exists, creating one...");
    CreateAndLoadBanner();
    return;
  }
  // A live view is not moved in place: another position means a new view, a new load and a refresh
  // period that starts over.
  if (bannerView->position() != GetPosition()) {
    engine::LogInfo("[AdMobBanner] Moving the banner to {}.", sdk::PositionName(GetPosition()));
    CreateAndLoadBanner();
    return;
  }
  bannerView->Show();
  StartRefreshIfNeeded();
}

void AdMobBanner::HideBanner() {
  isManuallyHidden = true;
  if (bannerView) bannerView->Hide();
  StopRefreshRoutine();
}

void AdMobBanner::DestroyBanner() {
  StopRefreshRoutine();
  InternalDestroyBanner();
  isManuallyHidden = false;
}

// Leaves `isManuallyHidden` and the refresh routine to the caller. The handlers come off first,
// while there is still a view to take them from.
void AdMobBanner::InternalDestroyBanner() {
  CleanupBannerHandlers();
  if (bannerView) bannerView->Destroy();
  bannerView.reset();
}

void AdMobBanner::CleanupBannerHandlers() {
  if (bannerView) {
    if (onLoadedHandler) bannerView->onBannerAdLoaded.RemoveListener(onLoadedHandler);
    if (onLoadFailedHandler) bannerView->onBannerAdLoadFailed.RemoveListener(onLoadFailedHandler);
    if (onPaidHandler) bannerView->onAdPaid.RemoveListener(onPaidHandler);
  }
  onLoadedHandler = onLoadFailedHandler = onPaidHandler = 0;
}

void AdMobBanner::StopRefreshRoutine() {
  if (refreshRoutine) StopRoutine(refreshRoutine);
  refreshRoutine = {};
}

// An existing handle blocks a second loop, so repeated ShowBanner calls do not restart the wait
// that is already running.
void AdMobBanner::StartRefreshIfNeeded() {
  if (autoRefreshBanner && !refreshRoutine && gameObject().activeInHierarchy())
    refreshRoutine = StartRoutine(RefreshLoop());
}

void AdMobBanner::CreateAndLoadBanner() {
  if (!sdkReady) {
    engine::LogWarning("[AdMobBanner] SDK not initialized yet.");
    return;
  }
  if (isCreating) {
    engine::LogInfo("[AdMobBanner] Create call ignored (already creating).");
    return;
  }
  // Stays set until LoadAd has returned, so a create call made from inside this one is ignored
  // instead of releasing the view being set up.
  isCreating = true;
  // A creation cancels an earlier hide; otherwise the loaded handler below would hide the new
  // banner at once.
  isManuallyHidden = false;
  StopRefreshRoutine();
  InternalDestroyBanner();
  const sdk::AdSize size = bannerMode == BannerMode::Standard
                               ? sdk::AdSize::Banner()
                               : sdk::AdSize::AnchoredAdaptiveFullWidth();
  bannerView = sdk::BannerView::Create(GetAdUnitId(), size, GetPosition());
  ++created_;
  CleanupBannerHandlers();
  // The paid handler is stored in the view's own event; a shared pointer there would make the view
  // keep itself alive.
  std::weak_ptr<sdk::BannerView> weak = bannerView;
  onLoadedHandler = bannerView->onBannerAdLoaded.AddListener([this] {
    engine::LogInfo("[AdMobBanner] ✅ Banner loaded.");
    AdMobEvents::InvokeAdLoaded("banner");
    // HideBanner may have been called while the load was under way, so the wish is applied again
    // once the ad arrives.
    if (isManuallyHidden && bannerView) bannerView->Hide();
  });
  onLoadFailedHandler = bannerView->onBannerAdLoadFailed.AddListener([](const sdk::AdError& error) {
    engine::LogError("[AdMobBanner] ❌ Load failed: {}", error.message);
    AdMobEvents::InvokeAdLoadFailed("banner", error.message);
  });
  onPaidHandler = bannerView->onAdPaid.AddListener([weak](const sdk::AdValue& value) {
    try {
      auto view = weak.lock();
      // Caught just below: revenue for a view that is gone ends as a warning and is not reported
      // to the hub.
      if (!view) throw std::runtime_error("the banner view is gone");
      AdMobEvents::InvokePaidEvent("banner", value.micros, value.currencyCode,
                                   AdMobRequestHelper::ExtractInfo(view->GetResponseInfo()).first,
                                   view->GetAdUnitID());
    } catch (const std::exception& e) {
      engine::LogWarning("[AdMobBanner] Paid event error (likely destroyed mid-callback): {}",
                         e.what());
    }
  });
  engine::LogInfo("[AdMobBanner] Requesting banner ({})...",
                  bannerMode == BannerMode::Standard ? "Standard" : "Adaptive");
  bannerView->LoadAd(AdMobRequestHelper::BuildRequest());
  StartRefreshIfNeeded();
  isCreating = false;
}

// Waits one period, then replaces the banner and ends; the creation starts the next loop. With the
// default of 45, each banner is replaced about 45 real seconds after its loop began.
engine::Routine AdMobBanner::RefreshLoop() {
  while (true) {
    if (!autoRefreshBanner) break;
    co_await engine::RealSeconds(bannerRefreshSeconds);
    // Both conditions are tested again because the setting or the view may have changed during the
    // wait.
    if (!autoRefreshBanner || !bannerView) break;
    if (!isManuallyHidden) {
      engine::LogInfo("[AdMobBanner] Auto-refresh triggered...");
      // The handle must be empty before the creation: otherwise StopRefreshRoutine would stop this
      // very routine, and StartRefreshIfNeeded would see a loop still running. The co_return then
      // skips the final reset, which would wipe the new loop's handle.
      refreshRoutine = {};  // the creation starts a fresh loop
      InternalDestroyBanner();
      CreateAndLoadBanner();
      co_return;
    }
  }
  refreshRoutine = {};
}

void AdMobBanner::OnFullscreenAdOpened(const std::string&) {
  if (!bannerView) return;
  wasVisibleBeforeFullscreen = !isManuallyHidden;
  // Hides the view directly, not through HideBanner, so the caller's wish and the refresh loop are
  // left as they were.
  bannerView->Hide();
}

void AdMobBanner::OnFullscreenAdClosed(const std::string&) {
  // A HideBanner call made while the full-screen ad was up wins: the banner then stays hidden.
  if (bannerView && wasVisibleBeforeFullscreen && !isManuallyHidden) bannerView->Show();
  wasVisibleBeforeFullscreen = false;
}

nlohmann::json AdMobBanner::DumpState() const {
  nlohmann::json j;
  j["sdkReady"] = sdkReady;
  j["exists"] = bool(bannerView);
  j["loaded"] = bannerView && bannerView->loaded();
  j["visible"] = IsVisible();
  j["hiddenOnRequest"] = isManuallyHidden;
  j["placement"] = sdk::PositionName(GetPosition());
  j["position"] = bannerView ? sdk::PositionName(bannerView->position()) : "";
  j["created"] = created_;
  return j;
}
