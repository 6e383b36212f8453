#include "game/services/MyAdsManager.h"

#include "engine/core/Log.h"

void MyAdsManager::ShowRewardedInterstitial() {
  engine::LogInfo("[Ads] rewarded interstitial asked for: none loaded");
}

void MyAdsManager::ShowRewardedVideo(VideoType type) {
  engine::LogInfo("[Ads] rewarded video {} asked for: none loaded", static_cast<int>(type));
}

void MyAdsManager::ShowInterstitial() {
  ++auto_interstitialRequests;
  engine::LogInfo("[Ads] end-of-run interstitial asked for: none loaded");
}

void MyAdsManager::ShowBannerBottom() {
  auto_isBannerShown = true;
}

void MyAdsManager::ShowBannerTop() {
  auto_isBannerShown = true;
}

void MyAdsManager::OpenConsentWindow() {
  engine::LogInfo("[Ads] privacy options asked for: no consent form here");
}

void MyAdsManager::HideBanner() {
  auto_isBannerShown = false;
}
