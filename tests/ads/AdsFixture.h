#pragma once
// The ad layer as the game manager holds it, on the local ads and consent backends, with the
// save store and the free-reward cooldown beside it. Answers come one frame after a request
// (delays 0) unless a test sets them.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/foundation/Timer.h"
#include "game/scenes/AdLayerTemplate.h"
#include "game/services/AdMobAppOpen.h"
#include "game/services/AdMobBanner.h"
#include "game/services/AdMobInterstitial.h"
#include "game/services/AdMobRewarded.h"
#include "game/services/AdMobRewardedInterstitial.h"
#include "game/services/ConsentManager.h"
#include "game/services/MyAdsManager.h"
#include "sdk/OverlayPresenter.h"
#include "sdk/ServiceConfig.h"
#include "sdk/ads/MobileAds.h"
#include "support/TestEngine.h"

class AdsTest : public testing_support::EngineTest {
 protected:
  AdsTest() {
    sdk::ServiceConfig::ClearCommandLine();
    QuickAnswers();
    engine::Log::ResetCounts();
  }
  /// Every service answers in the next frame.
  static void QuickAnswers() {
    sdk::ServiceConfig::Set("delay", 0.0);
    sdk::ServiceConfig::Set("ads.delay", 0.0);
    sdk::ServiceConfig::Set("consent.delay", 0.0);
  }
  /// Starts a fresh engine on the same data folder (the next launch), answering quickly.
  void RestartQuick() {
    Restart();
    QuickAnswers();
  }
  ~AdsTest() override { sdk::ServiceConfig::ClearCommandLine(); }

  /// Builds the game manager with its ad layer; the consent flow starts in the next frame.
  void BuildLayer() {
    gmGo = engine::GameObject::Create("GameManager");
    gm = gmGo->AddComponent<GameManager>();
    gm->isTesting = true;
    prefs = gmGo->AddComponent<MyObscuredPrefs>();
    timer = gmGo->AddComponent<Timer>();
    gm->obscuredPrefsRef = prefs;
    gm->timerRef = timer;
    scenes::BuildAdLayer(*gmGo, *gm);
    ads = MyAdsManager::Get();
    ASSERT_NE(ads, nullptr);
  }
  /// Builds the layer and runs until every full-screen module holds an ad.
  void BuildReady() {
    BuildLayer();
    ASSERT_TRUE(RunUntil([&] { return ads->admobInitialized && AllLoaded(); }, 3));
  }
  bool AllLoaded() const {
    return ads->rewardedAdRef->HasAdReady() && ads->interstitialAdRef->HasAdReady() &&
           ads->rewardedInterstitialAdRef->HasAdReady() && ads->appOpenAdRef->HasAdReady();
  }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      if (done()) return true;
      RunFrames(1);
    }
    return done();
  }
  static int Requests(sdk::AdFormat f) { return sdk::MobileAds::RequestCount(f); }
  static bool AdOnScreen() { return sdk::OverlayPresenter::Ad() != nullptr; }
  /// Lets the ad on screen run to its end, then delivers its answers.
  void WatchToEnd() {
    ASSERT_TRUE(sdk::OverlayPresenter::FinishAd());
    RunFrames(2);
  }
  /// Presses the ad's close button before its end, then delivers its answers.
  void CloseEarly() {
    ASSERT_TRUE(sdk::OverlayPresenter::PressClose());
    RunFrames(2);
  }

  engine::GameObject* gmGo = nullptr;
  GameManager* gm = nullptr;
  MyObscuredPrefs* prefs = nullptr;
  Timer* timer = nullptr;
  MyAdsManager* ads = nullptr;
};
