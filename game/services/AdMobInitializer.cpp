/*
 * Waits for the consent flow's signal, starts the ads SDK once per component and passes its
 * completion on through a static event. The listener lives between OnEnable and OnDisable, so the
 * signal reaches the component only while it is enabled. The SDK answers through a callback, which
 * first checks the scene for ad modules and then raises the event to those listening at that
 * moment.
 */
#include "game/services/AdMobInitializer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/AdMobAppOpen.h"
#include "game/services/AdMobBanner.h"
#include "game/services/AdMobInterstitial.h"
#include "game/services/AdMobRewarded.h"
#include "game/services/AdMobRewardedInterstitial.h"
#include "game/services/ConsentManager.h"
#include "sdk/ads/MobileAds.h"

engine::Event<> AdMobInitializer::OnAdMobInitialized;

void AdMobInitializer::OnEnable() {
  readyToken_ = ConsentManager::OnMobileAdsReady.AddListener([this] { Initialize(); });
}

void AdMobInitializer::OnDisable() {
  ConsentManager::OnMobileAdsReady.RemoveListener(readyToken_);
  readyToken_ = 0;
}

void AdMobInitializer::Initialize() {
  // The flag is set before the SDK call, not on completion, so a second ready signal during
  // start-up cannot begin another one.
  if (_initialized) return;
  _initialized = true;
  engine::LogInfo("[AdMobInitializer] Initializing the ads service...");
  sdk::MobileAds::SetRaiseAdEventsOnMainThread(true);
  // The component may be gone when the SDK answers. The Ref then tests false and the module check
  // is skipped, while the static event is still raised.
  engine::Ref<AdMobInitializer> self(this);
  sdk::MobileAds::Initialize([self](const sdk::InitializationStatus&) {
    engine::LogInfo("[AdMobInitializer] ✅ Ads service initialized.");
    if (self) self->WarnIfModulesMissing();
    if (OnAdMobInitialized.listenerCount() > 0) OnAdMobInitialized.Invoke();
  });
}

void AdMobInitializer::WarnIfModulesMissing() {
  if (!warnIfModulesMissing) return;
  if (!engine::FindObjectOfType<AdMobBanner>(true))
    engine::LogWarning("[AdMobInitializer] (Optional) AdMobBanner module not found in scene.");
  if (!engine::FindObjectOfType<AdMobInterstitial>(true))
    engine::LogWarning(
        "[AdMobInitializer] (Optional) AdMobInterstitial module not found in scene.");
  if (!engine::FindObjectOfType<AdMobRewarded>(true))
    engine::LogWarning("[AdMobInitializer] (Optional) AdMobRewarded module not found in scene.");
  if (!engine::FindObjectOfType<AdMobRewardedInterstitial>(true))
    engine::LogWarning(
        "[AdMobInitializer] (Optional) AdMobRewardedInterstitial module not found in scene.");
  if (!engine::FindObjectOfType<AdMobAppOpen>(true))
    engine::LogWarning("[AdMobInitializer] (Optional) AdMobAppOpen module not found in scene.");
}
