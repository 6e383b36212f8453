/*
 * Decides when an ad may be shown and turns its outcome into a reward or a fallback. The
 * initializer's event starts the interstitial countdown and counts the launch; OnUpdate runs the
 * countdown down, and ShowInterstitial asks for both a finished countdown and enough distance run.
 * A rewarded request packs its purpose and target into a Grant that travels through the ad
 * module's callbacks to the success or failure handler. Those handlers change the save data or
 * call the run director, and they note the result for the state dump.
 */
#include "game/services/MyAdsManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlainSettings.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/foundation/Timer.h"
#include "game/run/UGameplayManager.h"
#include "game/services/AdMobAppOpen.h"
#include "game/services/AdMobBanner.h"
#include "game/services/AdMobFullScreenModule.h"
#include "game/services/AdMobInitializer.h"
#include "game/services/AdMobInterstitial.h"
#include "game/services/AdMobRewarded.h"
#include "game/services/AdMobRewardedInterstitial.h"
#include "game/services/ConsentManager.h"

namespace {
// The result texts in GiveFreeCoins and GiveFreeAmbars spell these amounts out, so change them
// together.
constexpr int kFreeCoins = 1000;
constexpr int kFreeAmbars = 10;

GameManager* Gm() {
  return GameManager::instance.get();
}
MyObscuredPrefs* Prefs() {
  GameManager* gm = Gm();
  return gm ? gm->obscuredPrefsRef.get() : nullptr;
}

// A request made while the format's ad is on screen (a double tap, or the start offer's
// countdown ending during its ad) leaves the outcome to the request that is showing.
bool IgnoredWhileShowing(const std::string& reason) {
  if (reason != AdMobFullScreenModule::kAlreadyShowing) return false;
  engine::LogInfo("[MyAdsManager] A second request while the ad is on screen is ignored.");
  return true;
}
}  // namespace

const char* VideoTypeName(VideoType type) {
  switch (type) {
    case VideoType::FreeCoins:
      return "FreeCoins";
    case VideoType::FreeAmbars:
      return "FreeAmbars";
    case VideoType::Resurrect:
      return "Resurrect";
    case VideoType::ExtraLifes:
      return "ExtraLifes";
  }
  // Reached only by a value outside the enumeration, since each named type returns above.
  return "FreeCoins";
}

// What one rewarded request grants: its purpose and the scene object it rewards, both taken
// when the request was made.
struct MyAdsManager::Grant {
  VideoType type;
  engine::Ref<engine::GameObject> target;  // the run director's or the free-rewards panel's
  // Lets LiveTarget tell a target that has gone since the request, which it logs, from one that
  // was never there.
  bool hadTarget;                          // a target was registered at the request
};

MyAdsManager* MyAdsManager::Get() {
  GameManager* gm = Gm();
  return gm ? dynamic_cast<MyAdsManager*>(gm->myAdsManager.get()) : nullptr;
}

// ---- Hooks ----------------------------------------------------------------------------------

void MyAdsManager::OnEnable() {
  // The listener holds a plain this, so OnDisable must remove it before the component can go away.
  readyToken_ = AdMobInitializer::OnAdMobInitialized.AddListener([this] { OnInitialized(); });
}

void MyAdsManager::OnDisable() {
  AdMobInitializer::OnAdMobInitialized.RemoveListener(readyToken_);
  readyToken_ = 0;
}

void MyAdsManager::OnUpdate() {
  // The countdown ends in two steps. With 0.01 s left and a frame of 0.016 s the time falls to
  // -0.006; the next update sets it to 0 and marks the timer complete. It then rests at 0, where
  // neither branch runs, until a reset makes it positive.
  if (auto_currentInterstitialTime > 0) {
    auto_currentInterstitialTime -= engine::Time::deltaTime();
    isInterstitialTimerComplete = false;
  } else if (auto_currentInterstitialTime < 0) {
    auto_currentInterstitialTime = 0;
    isInterstitialTimerComplete = true;
  }
}

// ---- Ready signal and launch counter ----------------------------------------------------------

void MyAdsManager::OnInitialized() {
  admobInitialized = true;
  // The first interval runs from the moment the ads are ready, so an interstitial cannot follow
  // straight after the launch.
  auto_currentInterstitialTime = float(InterstitialAdIntervalSeconds);
  const int c = engine::PlainSettings::GetInt(kAppOpenCountKey, 0);
  openCount = c;
  int store = 0;
  // With a limit of 3, successive launches store 1, 2 and 3; the fourth reads 3, schedules the
  // app-open ad and stores 0. The count starts over on that launch even if the distance gate
  // refuses the ad afterwards.
  if (c < AppOpensBeforeShowingAppOpenAd) {
    openCount = c + 1;
    store = c + 1;
  } else {
    StartRoutine(ShowAppOpenAdWithDelay());
  }
  engine::PlainSettings::SetInt(kAppOpenCountKey, store);
  engine::PlainSettings::Save();
}

engine::Routine MyAdsManager::ShowAppOpenAdWithDelay() {
  // The distance gate is tested after the delay, inside ShowAppOpen, so it sees the distance as it
  // stands then.
  co_await engine::Seconds(DelayShowAppOpenAd);
  ShowAppOpen();
}

bool MyAdsManager::PassesDistanceGate() {
  // Rereads the total on every call and keeps it for the dump. Without a save store the distance
  // counts as 0, and the total must exceed the gate, not just equal it.
  MyObscuredPrefs* prefs = Prefs();
  auto_totalDistanceRunned = prefs ? prefs->CheckTotalDistanceRunned() : 0;
  return auto_totalDistanceRunned > kDistanceGate;
}

void MyAdsManager::ShowAppOpen() {
  if (!PassesDistanceGate()) return;
  if (appOpenAdRef) appOpenAdRef->TryShowAppOpen();
}

// ---- Availability and banner ------------------------------------------------------------------

bool MyAdsManager::IsRewardedInterstitialAvailable() const {
  // A missing module counts as unavailable, so callers need no test of their own.
  return rewardedInterstitialAdRef && rewardedInterstitialAdRef->isRewardedInterstitialLoaded;
}

bool MyAdsManager::IsRewardedVideoAvailable() const {
  return rewardedAdRef && rewardedAdRef->isRewardedLoaded;
}

void MyAdsManager::ShowBannerTop() {
  if (!bannerAdRef) return;
  // The placement has to be set before ShowBanner, which gets no position as an argument.
  bannerAdRef->bannerPlacement = BannerPlacement::Top;
  bannerAdRef->ShowBanner();
}

void MyAdsManager::ShowBannerBottom() {
  if (!bannerAdRef) return;
  bannerAdRef->bannerPlacement = BannerPlacement::Bottom;
  bannerAdRef->ShowBanner();
}

void MyAdsManager::HideBanner() {
  if (bannerAdRef) bannerAdRef->HideBanner();
}

// ---- Interstitial -------------------------------------------------------------------------------

void MyAdsManager::ShowInterstitial() {
  if (!PassesDistanceGate()) return;
  if (!isInterstitialTimerComplete) return;
  // The interval restarts as soon as both gates are passed, before it is known whether an ad will
  // appear. An attempt that shows nothing therefore still uses up its turn.
  ResetInterstitialTimer();
  ++interstitialAttempts_;
  if (!interstitialAdRef) return;
  engine::Ref<MyAdsManager> self(this);
  interstitialAdRef->ShowInterstitial([self] {
    engine::LogInfo("Interstitial done, continue to next level...");
    if (self) self->InterstitialClosed();
  });
}

void MyAdsManager::ResetInterstitialTimer() {
  // Sets only the time; OnUpdate turns isInterstitialTimerComplete off when it next sees a
  // positive value.
  auto_currentInterstitialTime = float(InterstitialAdIntervalSeconds);
}

void MyAdsManager::InterstitialClosed() {
  // Restarting again at the close measures the gap from the end of the ad, so watching it does not
  // eat into the interval.
  auto_currentInterstitialTime = float(InterstitialAdIntervalSeconds);
}

// ---- Rewarded ads -------------------------------------------------------------------------------

void MyAdsManager::ShowRewardedVideo(VideoType rewardType) {
  // The callbacks work from grant, not from videoType, which a later request overwrites while an
  // earlier ad may still be open.
  videoType = rewardType;
  GameManager* gm = Gm();
  Grant grant{rewardType, {}, false};
  if (gm) {
    // Free coins and ambars are announced on the free-rewards panel; the other purposes go to the
    // run director.
    const bool forPanel = rewardType == VideoType::FreeCoins || rewardType == VideoType::FreeAmbars;
    grant.target = forPanel ? gm->auto_freeRewardsRefGO : gm->auto_gameplayManagerGO;
    grant.hadTarget = bool(grant.target);
  }
  engine::Ref<MyAdsManager> self(this);
  // Holds copies of self and grant, so it stays valid after this method returns and can be shared
  // by each path that ends without a reward.
  auto fail = [self, grant] {
    if (self) self->OnRewardedFail(grant);
  };
  // A missing module is treated as a failed ad, so a player waiting for a revive or a start offer
  // still gets the fallback.
  if (!rewardedAdRef) {
    engine::LogWarning("Rewarded failed: no rewarded module");
    fail();
    return;
  }
  // The three callbacks stand for a reward earned, an ad closed early and an ad that could not be
  // shown.
  rewardedAdRef->ShowRewardedAd(
      [self, grant](const sdk::Reward& reward) {
        // The SDK's amount is only logged; what the player receives is decided by the grant's
        // type.
        engine::LogInfo("Player earned {} {}", int(reward.amount), reward.type);
        if (self) self->OnRewardedSuccess(grant);
      },
      [fail] {
        engine::LogInfo("Player closed the ad without earning reward.");
        fail();
      },
      [fail](const std::string& reason) {
        // Returns before fail(), since the ad on screen still owes an outcome. Otherwise a second
        // tap on the revive offer could bring up the game over while its ad is playing.
        if (IgnoredWhileShowing(reason)) return;
        engine::LogWarning("Rewarded failed: {}", reason);
        fail();
      });
}

void MyAdsManager::ShowRewardedInterstitial() {
  GameManager* gm = Gm();
  // This format serves only the start offer, so the target is always the run director's object.
  // hadTarget is filled in afterwards because it depends on the target stored here.
  Grant grant{VideoType::ExtraLifes,
              gm ? gm->auto_gameplayManagerGO : engine::Ref<engine::GameObject>(), false};
  grant.hadTarget = bool(grant.target);
  engine::Ref<MyAdsManager> self(this);
  auto fail = [self, grant] {
    if (self) self->GiveStartExtraLifeFail(grant);
  };
  if (!rewardedInterstitialAdRef) {
    engine::LogWarning("Rewarded interstitial failed: no rewarded interstitial module");
    fail();
    return;
  }
  rewardedInterstitialAdRef->ShowRewardedInterstitial(
      [self, grant](const sdk::Reward&) {
        engine::LogInfo("✅ Player revived via rewarded interstitial");
        if (self) self->GiveStartExtraLifeSucccess(grant);
      },
      [fail] {
        engine::LogInfo("❌ Player skipped revive");
        fail();
      },
      [fail](const std::string& reason) {
        if (IgnoredWhileShowing(reason)) return;
        engine::LogWarning("Rewarded interstitial failed: {}", reason);
        fail();
      });
}

void MyAdsManager::OnRewardedSuccess(const Grant& grant) {
  switch (grant.type) {
    case VideoType::FreeCoins:
      GiveFreeCoins(grant);
      break;
    case VideoType::FreeAmbars:
      GiveFreeAmbars(grant);
      break;
    case VideoType::Resurrect:
      Resurrect(grant);
      break;
    case VideoType::ExtraLifes:
      GiveStartExtraLifeSucccess(grant);
      break;
  }
}

void MyAdsManager::OnRewardedFail(const Grant& grant) {
  switch (grant.type) {
    case VideoType::FreeCoins:
    case VideoType::FreeAmbars:
      // Nothing was given in advance, so there is nothing to undo and the failure is only noted.
      NoteReward(grant.type, false, "nothing");
      break;
    case VideoType::Resurrect:
      // A declined or failed revive has to end the run, or the player would be left at the offer.
      FinishGame(grant);
      break;
    case VideoType::ExtraLifes:
      GiveStartExtraLifeFail(grant);
      break;
  }
}

namespace {
// The scene object of a grant, or null (logged) when its scene has gone since the request.
engine::GameObject* LiveTarget(const engine::Ref<engine::GameObject>& target, bool hadTarget,
                               const char* what, VideoType type) {
  if (engine::GameObject* o = target.get()) return o;
  if (hadTarget)
    engine::LogInfo("[MyAdsManager] {} skipped: the {} has gone since the {} request.", what,
                    type == VideoType::FreeCoins || type == VideoType::FreeAmbars
                        ? "free-rewards panel"
                        : "run",
                    VideoTypeName(type));
  return nullptr;
}

// Passes null through, so the result of LiveTarget can be handed over directly and callers test
// once, at the end.
u_gameplay_manager::UGameplayManager* Director(engine::GameObject* o) {
  return o ? o->GetComponent<u_gameplay_manager::UGameplayManager>() : nullptr;
}
}  // namespace

void MyAdsManager::GiveFreeCoins(const Grant& grant) {
  GameManager* gm = Gm();
  // The timer restarts only when a reward is earned; OnRewardedFail leaves it alone.
  if (gm && gm->timerRef) gm->timerRef->ResetTimer();
  // The coins are added and saved before the panel is looked up, so the player keeps them even if
  // that scene has closed during the ad. Only the pop-up is lost then.
  if (MyObscuredPrefs* prefs = Prefs()) {
    prefs->SetTheCs(MyObscuredPrefs::AddToCount(prefs->CheckItemsCoins(), kFreeCoins));
    prefs->SaveData();
  }
  NoteReward(grant.type, true, "+1,000 coins");
  if (auto* o = LiveTarget(grant.target, grant.hadTarget, "The coins pop-up", grant.type))
    if (auto* panel = o->GetComponent<FreeRewardsReceiver>()) panel->ShowRewardCoins();
}

void MyAdsManager::GiveFreeAmbars(const Grant& grant) {
  GameManager* gm = Gm();
  if (gm && gm->timerRef) gm->timerRef->ResetTimer();
  // Follows the same order as the coins: credit and save first, then the pop-up if its panel still
  // exists.
  if (MyObscuredPrefs* prefs = Prefs()) {
    prefs->SetTheAs(MyObscuredPrefs::AddToCount(prefs->CheckItemsAmbars(), kFreeAmbars));
    prefs->SaveData();
  }
  NoteReward(grant.type, true, "+10 ambars");
  if (auto* o = LiveTarget(grant.target, grant.hadTarget, "The ambars pop-up", grant.type))
    if (auto* panel = o->GetComponent<FreeRewardsReceiver>()) panel->ShowRewardAmbars();
}

void MyAdsManager::Resurrect(const Grant& grant) {
  // Noted before the run is looked up, so the reward is counted even when the run has gone.
  // Nothing is saved here; the revive exists only in the run itself.
  NoteReward(grant.type, true, "revive");
  if (auto* d = Director(LiveTarget(grant.target, grant.hadTarget, "The revive", grant.type)))
    d->OnResurrectAproved();
}

void MyAdsManager::FinishGame(const Grant& grant) {
  NoteReward(grant.type, false, "game over");
  if (auto* d = Director(LiveTarget(grant.target, grant.hadTarget, "The game over", grant.type)))
    d->ShowGameOver();
}

void MyAdsManager::GiveStartExtraLifeSucccess(const Grant& grant) {
  // Both rewarded formats can end here, a rewarded video with ExtraLifes and the rewarded
  // interstitial, so the type is written out.
  NoteReward(VideoType::ExtraLifes, true, "three lives");
  if (auto* d = Director(LiveTarget(grant.target, grant.hadTarget, "The start offer's lives",
                                    VideoType::ExtraLifes)))
    d->OnStartStrongSuccess();
}

void MyAdsManager::GiveStartExtraLifeFail(const Grant& grant) {
  NoteReward(VideoType::ExtraLifes, false, "normal start");
  // The run director is told about the failure too, because the run begins from this call when the
  // offer brings no lives.
  if (auto* d = Director(
          LiveTarget(grant.target, grant.hadTarget, "The run start", VideoType::ExtraLifes)))
    d->OnStartStrongFail();
}

void MyAdsManager::NoteReward(VideoType type, bool earned, const std::string& result) {
  lastRewardPurpose_ = VideoTypeName(type);
  lastRewardResult_ = result;
  // Failures replace the last purpose and result but do not raise the counter.
  if (earned) ++rewardsEarned_;
}

// ---- Settings
// -------------------------------------------------------------------------------------

void MyAdsManager::OpenConsentWindow() {
  if (consentManagerRef) consentManagerRef->ShowPrivacyOptionsForm();
}

// ---- State dump
// -----------------------------------------------------------------------------------

nlohmann::json MyAdsManager::DumpState() const {
  nlohmann::json j;
  j["initialized"] = admobInitialized;
  // The status comes straight from the SDK and is reported even without a consent manager; the two
  // flags read false in that case.
  j["consent"] = {{"flowComplete", consentManagerRef && consentManagerRef->isConsentFlowComplete},
                  {"status", sdk::ToString(sdk::ConsentInformation::GetConsentStatus())},
                  {"privacyOptionsRequired",
                   consentManagerRef && consentManagerRef->ShouldShowPrivacyButton()}};
  j["interstitialTime"] = auto_currentInterstitialTime;
  j["interstitialTimerComplete"] = isInterstitialTimerComplete;
  j["interstitialAttempts"] = interstitialAttempts_;
  j["openCount"] = openCount;
  j["totalDistanceRunned"] = auto_totalDistanceRunned;
  j["videoType"] = VideoTypeName(videoType);
  j["lastReward"] = {{"purpose", lastRewardPurpose_},
                     {"result", lastRewardResult_},
                     {"earnedCount", rewardsEarned_}};
  // Generic because the modules have different types; a missing module appears in the dump as JSON
  // null.
  auto module = [](const auto& ref) { return ref ? ref->DumpState() : nlohmann::json(); };
  j["modules"] = {{"app_open", module(appOpenAdRef)},
                  {"interstitial", module(interstitialAdRef)},
                  {"rewarded", module(rewardedAdRef)},
                  {"rewarded_interstitial", module(rewardedInterstitialAdRef)}};
  j["banner"] = module(bannerAdRef);
  return j;
}
