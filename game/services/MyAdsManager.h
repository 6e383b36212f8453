#pragma once
// The ad policy: the one door of the screens and the run to the ads. They ask it to show the
// banner at the top or the bottom or to hide it, for the end-of-run interstitial, for a
// rewarded ad with a purpose (`VideoType`), for the start offer's rewarded interstitial, and
// whether a rewarded format is loaded. It decides whether a request is honoured (the
// lifetime-distance gate, the interstitial interval, the launch counter of the app-open ad)
// and turns each rewarded ad's outcome into the game's reward: 1,000 coins, 10 ambers, a
// revive, or a start with three lives.
//
// Each rewarded request carries its purpose and the scene object it rewards (the run
// director, the free-rewards panel) in its own callbacks, so a quick second request never
// changes what the first grants, and a grant for a scene that has gone is skipped and logged.
// With no ad loaded every request still answers: free rewards grant nothing, a revive ends
// the run, the start offer starts the run.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class ConsentManager;
class AdMobBanner;
class AdMobInterstitial;
class AdMobRewarded;
class AdMobRewardedInterstitial;
class AdMobAppOpen;
namespace engine {
class GameObject;
}

/// The purpose of a rewarded ad.
enum class VideoType { FreeCoins = 0, FreeAmbars = 1, Resurrect = 2, ExtraLifes = 3 };
/// Returns "FreeCoins", "FreeAmbars", "Resurrect" or "ExtraLifes".
const char* VideoTypeName(VideoType type);

/// The free-rewards panel as the ad policy sees it: after a free coins or ambers grant the
/// policy calls the component registered in the game manager's auto_freeRewardsRefGO.
class FreeRewardsReceiver {
 public:
  virtual ~FreeRewardsReceiver() = default;
  /// The coins were granted and saved: show the "+1,000" pop-up.
  virtual void ShowRewardCoins() = 0;
  /// The ambers were granted and saved: show the "+10" pop-up.
  virtual void ShowRewardAmbars() = 0;
};

class MyAdsManager : public engine::Component {
 public:
  /// Returns the policy of the live game manager, or null.
  static MyAdsManager* Get();

  // ---- Fields ------------------------------------------------------------------------------
  VideoType videoType = VideoType::FreeCoins;  ///< Purpose of the last rewarded request.
  bool admobInitialized = false;
  engine::Ref<ConsentManager> consentManagerRef;
  engine::Ref<AdMobBanner> bannerAdRef;
  engine::Ref<AdMobInterstitial> interstitialAdRef;
  engine::Ref<AdMobRewarded> rewardedAdRef;
  engine::Ref<AdMobRewardedInterstitial> rewardedInterstitialAdRef;
  engine::Ref<AdMobAppOpen> appOpenAdRef;
  float auto_currentInterstitialTime = 0;  ///< Interval countdown, game seconds.
  bool isInterstitialTimerComplete = false;
  int InterstitialAdIntervalSeconds = 60;
  int AppOpensBeforeShowingAppOpenAd = 2;
  float DelayShowAppOpenAd = 3;  ///< Game seconds after the ready signal.
  int auto_totalDistanceRunned = 0;
  int openCount = 0;

  /// Plain-settings key of the launch counter.
  static constexpr const char* kAppOpenCountKey = "AdmobAd_AppOpenCount";
  /// Lifetime metres a player must have run (strictly more) for interstitials and launch ads.
  static constexpr int kDistanceGate = 700;

  // ---- Hooks -------------------------------------------------------------------------------
  /// Listens for the ads service's ready signal (once per process).
  void OnEnable() override;
  void OnDisable() override;
  /// Advances the interstitial interval in game time.
  void OnUpdate() override;

  // ---- Availability ------------------------------------------------------------------------
  bool IsRewardedInterstitialAvailable() const;
  bool IsRewardedVideoAvailable() const;

  // ---- Banner ------------------------------------------------------------------------------
  /// Shows the banner at the top (the menu).
  void ShowBannerTop();
  /// Shows the banner at the bottom (pause, revive offer).
  void ShowBannerBottom();
  void HideBanner();

  // ---- Full-screen ads ---------------------------------------------------------------------
  /// The end-of-run interstitial, under the distance gate and the interval.
  void ShowInterstitial();
  /// A rewarded ad for a purpose; the grant follows its outcome.
  void ShowRewardedVideo(VideoType rewardType);
  /// The start offer's rewarded interstitial.
  void ShowRewardedInterstitial();
  /// The launch app-open attempt, under the distance gate.
  void ShowAppOpen();

  // ---- Settings ----------------------------------------------------------------------------
  /// Opens the consent service's privacy-options form (the settings' "ads settings").
  void OpenConsentWindow();
  /// Does nothing.
  void OpenDebugWindow() {}
  void ResetInterstitialTimer();
  void InterstitialClosed();

  // ---- Steps -------------------------------------------------------------------------------
  /// The ads service is ready: interval started, launch counted, launch app-open attempt.
  void OnInitialized();
  /// Returns what the policy and its modules hold, for the state dump.
  nlohmann::json DumpState() const;

 private:
  struct Grant;
  bool PassesDistanceGate();
  engine::Routine ShowAppOpenAdWithDelay();
  void OnRewardedSuccess(const Grant& grant);
  void OnRewardedFail(const Grant& grant);
  void GiveFreeCoins(const Grant& grant);
  void GiveFreeAmbars(const Grant& grant);
  void Resurrect(const Grant& grant);
  void FinishGame(const Grant& grant);
  void GiveStartExtraLifeSucccess(const Grant& grant);
  void GiveStartExtraLifeFail(const Grant& grant);
  void NoteReward(VideoType type, bool earned, const std::string& result);

  engine::ListenerToken readyToken_ = 0;
  std::string lastRewardPurpose_, lastRewardResult_;  // the last rewarded outcome
  int rewardsEarned_ = 0;
  int interstitialAttempts_ = 0;
};
