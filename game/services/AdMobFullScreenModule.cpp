/*
 * Drives one full-screen ad at a time through load, hold, show and release. Load asks the derived
 * class for an ad, OnLoaded stores it in `held_` or schedules a retry, and ShowWithCallbacks
 * presents it. OnClosed or OnFailed then reports the outcome and calls Load again, which closes
 * the circle. `isShowing` guards the ad on screen, and `loadSeq_` tells the current load's answer
 * from outdated ones.
 */
#include "game/services/AdMobFullScreenModule.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/AdMobEvents.h"
#include "game/services/AdMobInitializer.h"
#include "game/services/AdMobRequestHelper.h"
#include "sdk/ads/MobileAds.h"

namespace {
// The wait doubles from 2 s; the sixth would be 64 s and is cut to 60.
constexpr float kBackoffBase = 2;
constexpr float kBackoffMax = 60;  // real seconds
constexpr int kBackoffCap = 10;
}  // namespace

// One show: the caller's callbacks, whether the reward was earned, and the ad shown (the
// handlers detach themselves from it even after another ad is held).
struct AdMobFullScreenModule::Show {
  ShowCallbacks callbacks;
  bool granted = false;
  // Weak, because the ad's handlers own this Show; a shared pointer back to the ad would keep both
  // alive.
  std::weak_ptr<sdk::FullScreenAd> ad;
};

AdMobFullScreenModule::AdMobFullScreenModule(sdk::AdFormat format, Lines lines,
                                             bool attachShowHandlersAtLoad)
    : format_(format), lines_(lines), attachAtLoad_(attachShowHandlersAtLoad) {}

void AdMobFullScreenModule::OnEnable() {
  readyToken_ = AdMobInitializer::OnAdMobInitialized.AddListener([this] { OnAdMobReady(); });
}

void AdMobFullScreenModule::OnDisable() {
  AdMobInitializer::OnAdMobInitialized.RemoveListener(readyToken_);
  readyToken_ = 0;
  StopRetry();
  CleanupAdHandlers();
  SetLoadedFlag(false);
  isShowing = false;
  // Makes the answer of a load still under way outdated, so OnLoaded destroys that ad instead of
  // holding it in a disabled module.
  ++loadSeq_;
  OnModuleOff();
}

void AdMobFullScreenModule::OnAdMobReady() {
  sdkReady = true;
  Load();
}

std::string AdMobFullScreenModule::GetAdUnitId() const {
  return sdk::MobileAds::AdUnitId(format_);
}

// Holding an ad is not enough: the ad itself must still report that it can be shown.
bool AdMobFullScreenModule::HasAdReady() const {
  return held_ && held_->CanShowAd();
}

bool AdMobFullScreenModule::IsRetryPending() const {
  return bool(retryRoutine);
}

void AdMobFullScreenModule::StopRetry() {
  if (retryRoutine) StopRoutine(retryRoutine);
  retryRoutine = {};
}

void AdMobFullScreenModule::Load() {
  if (!sdkReady) return;
  if (isShowing) {
    engine::LogInfo("{} Load skipped: an ad is on screen; the next one loads when it closes.",
                    lines_.prefix);
    return;
  }
  StopRetry();
  SetLoadedFlag(false);
  CleanupAdHandlers();
  engine::LogInfo("{} {}", lines_.prefix, lines_.load);
  // Each load takes its own number. If load 5 starts before load 4 answers, the answer carrying 4
  // no longer matches and its ad is destroyed.
  const uint64_t seq = ++loadSeq_;
  ++loadsStarted_;
  engine::Ref<AdMobFullScreenModule> self(this);
  RequestAd(GetAdUnitId(), AdMobRequestHelper::BuildRequest(),
            [self, seq](std::shared_ptr<sdk::FullScreenAd> ad, std::optional<sdk::AdError> error) {
              if (self) {
                self->OnLoaded(seq, std::move(ad), std::move(error));
              } else if (ad) {
                // With the module gone nobody else would release the ad that has just arrived.
                ad->Destroy();
              }
            });
}

void AdMobFullScreenModule::OnLoaded(uint64_t seq, std::shared_ptr<sdk::FullScreenAd> ad,
                                     std::optional<sdk::AdError> error) {
  if (seq != loadSeq_ || isShowing) {  // superseded by a newer load, or switched off
    if (ad) ad->Destroy();
    return;
  }
  if (error || !ad) {
    const std::string message = error ? error->message : std::string("no ad");
    lastError_ = message;
    SetLoadedFlag(false);
    engine::LogError("{} ❌ Load failed: {}", lines_.prefix, message);
    AdMobEvents::InvokeAdLoadFailed(FormatKey(), message);
    // Load has already released the previous ad, so after a failure nothing is held until a retry
    // or another Load succeeds.
    if (enableRetry && gameObject().activeInHierarchy()) {
      engine::Ref<AdMobFullScreenModule> self(this);
      retryRoutine = StartRoutine(AdMobRequestHelper::RetryAfter(
          [self] {
            if (!self) return;
            // Cleared before Load, whose StopRetry would otherwise stop the routine that is
            // running this callback.
            self->retryRoutine = {};
            self->Load();
          },
          retryAttempt,
          [self](int n) {
            if (self) self->retryAttempt = n;
          },
          kBackoffBase, kBackoffMax, kBackoffCap));
    }
    return;
  }
  engine::LogInfo("{} {}", lines_.prefix, lines_.loaded);
  StopRetry();
  lastError_.clear();
  held_ = std::move(ad);
  retryAttempt = 0;
  SetLoadedFlag(true);
  paidHandler_ = held_->onAdPaid.AddListener([this](const sdk::AdValue& v) { OnPaidHandler(v); });
  // Gives the ad handlers without callbacks, so a show that does not go through ShowWithCallbacks
  // still reaches OnClosed or OnFailed.
  if (attachAtLoad_) AttachShowHandlers({});
  // Raised last, so a listener finds the ad held and its handlers in place.
  AdMobEvents::InvokeAdLoaded(FormatKey());
}

void AdMobFullScreenModule::OnPaidHandler(const sdk::AdValue& value) {
  if (!held_) return;
  AdMobEvents::InvokePaidEvent(FormatKey(), value.micros, value.currencyCode,
                               AdMobRequestHelper::ExtractInfo(held_->GetResponseInfo()).first,
                               held_->GetAdUnitID());
}

// Handlers are detached before Destroy, so nothing raised during the release comes back into the
// module. The tokens are cleared even when no ad is held.
void AdMobFullScreenModule::CleanupAdHandlers() {
  if (held_) {
    SetLoadedFlag(false);
    held_->onAdPaid.RemoveListener(paidHandler_);
    if (closedHandler) held_->onAdFullScreenContentClosed.RemoveListener(closedHandler);
    if (failedHandler) held_->onAdFullScreenContentFailed.RemoveListener(failedHandler);
    held_->Destroy();
  }
  paidHandler_ = closedHandler = failedHandler = 0;
  held_.reset();
}

// Replaces the handlers of an earlier call, such as the empty ones attached at load, so just one
// Show answers for the held ad.
void AdMobFullScreenModule::AttachShowHandlers(ShowCallbacks callbacks) {
  if (!held_) return;
  auto show = std::make_shared<Show>();
  show->callbacks = std::move(callbacks);
  show->ad = held_;
  if (closedHandler) held_->onAdFullScreenContentClosed.RemoveListener(closedHandler);
  if (failedHandler) held_->onAdFullScreenContentFailed.RemoveListener(failedHandler);
  closedHandler = held_->onAdFullScreenContentClosed.AddListener([this, show] { OnClosed(show); });
  failedHandler = held_->onAdFullScreenContentFailed.AddListener(
      [this, show](const sdk::AdError& e) { OnFailed(show, e); });
  show_ = show;
}

void AdMobFullScreenModule::ShowWithCallbacks(ShowCallbacks callbacks) {
  if (isShowing) {
    engine::LogWarning("{} Show ignored: an ad is already on screen.", lines_.prefix);
    if (callbacks.closed) callbacks.closed();
    if (callbacks.failed) callbacks.failed(kAlreadyShowing);
    return;
  }
  if (HasAdReady()) {
    SetLoadedFlag(false);
    AttachShowHandlers(std::move(callbacks));
    // Set before presenting: if the ad reports a failure from inside the call, OnFailed clears the
    // flag and nothing sets it again afterwards.
    isShowing = true;
    // Weak, so a reward that arrives after OnClosed or OnFailed has ended the show finds nothing
    // and is ignored.
    std::weak_ptr<Show> show = show_;
    PresentHeldAd([this, show](const sdk::Reward& reward) {
      auto s = show.lock();
      if (!s) return;
      // Set before the callback runs, so an exception in `earned` cannot turn the close into a
      // decline.
      s->granted = true;
      if (s->callbacks.earned) Guarded("Reward", [&] { s->callbacks.earned(reward); });
      AdMobEvents::InvokeRewarded(FormatKey(), reward);
    });
    RaiseOpened();
    return;
  }
  SetLoadedFlag(false);
  if (lines_.notReady) engine::LogWarning("{} {}", lines_.prefix, lines_.notReady);
  // The load starts before the caller is answered. An interstitial caller hears `closed`, a
  // rewarded one `failed` with "Ad not ready"; exceptions thrown by these two calls reach the
  // caller.
  Load();
  if (callbacks.closed) callbacks.closed();
  if (callbacks.failed) callbacks.failed(kNotReady);
}

void AdMobFullScreenModule::ShowRewardedWithCallbacks(
    std::function<void(const sdk::Reward&)> onEarned, std::function<void()> onDeclined,
    std::function<void(const std::string&)> onFailed) {
  ShowCallbacks callbacks;
  // OnClosed recognises a rewarded show by a non-empty `earned` or `declined`, so an empty
  // function is replaced by one that does nothing.
  callbacks.earned = onEarned ? std::move(onEarned) : [](const sdk::Reward&) {};
  callbacks.declined = std::move(onDeclined);
  callbacks.failed = std::move(onFailed);
  ShowWithCallbacks(std::move(callbacks));
}

void AdMobFullScreenModule::RaiseOpened() const {
  AdMobEvents::InvokeAdOpened(FormatKey());
}

void AdMobFullScreenModule::OnClosed(const std::shared_ptr<Show>& show) {
  // This shared pointer keeps the ad object alive until the method returns, although Load below
  // drops the module's own.
  auto ad = show->ad.lock();
  if (ad) ad->onAdFullScreenContentClosed.RemoveListener(closedHandler);
  closedHandler = 0;
  // Must be cleared before the final Load, which skips its work while an ad is showing.
  isShowing = false;
  if (lines_.closed) engine::LogInfo("{} {}", lines_.prefix, lines_.closed);
  AdMobEvents::InvokeAdClosed(FormatKey());
  if (show->callbacks.closed) Guarded("User", show->callbacks.closed);
  // A reward followed by a close gives `earned` alone; a close without a reward gives `declined`.
  // A show with just `closed` set passes by.
  if (!show->granted && (show->callbacks.declined || show->callbacks.earned)) {
    if (lines_.declined) engine::LogInfo("{} {}", lines_.prefix, lines_.declined);
    if (show->callbacks.declined) Guarded("Declined", show->callbacks.declined);
  }
  if (ad && failedHandler) ad->onAdFullScreenContentFailed.RemoveListener(failedHandler);
  failedHandler = 0;
  show_.reset();
  Load();
}

void AdMobFullScreenModule::OnFailed(const std::shared_ptr<Show>& show, const sdk::AdError& error) {
  auto ad = show->ad.lock();
  if (ad) {
    ad->onAdFullScreenContentFailed.RemoveListener(failedHandler);
    if (closedHandler) ad->onAdFullScreenContentClosed.RemoveListener(closedHandler);
  }
  failedHandler = closedHandler = 0;
  isShowing = false;
  if (lines_.failedToShow)
    engine::LogError("{} {}{}", lines_.prefix, lines_.failedToShow, error.message);
  // With a `failed` callback the caller hears first and the hub second; without one the hub comes
  // first and the failure reaches the caller as `closed`.
  if (show->callbacks.failed) {
    Guarded("Failed", [&] { show->callbacks.failed(error.message); });
    AdMobEvents::InvokeAdFailedToShow(FormatKey(), error.message);
  } else {
    AdMobEvents::InvokeAdFailedToShow(FormatKey(), error.message);
    if (show->callbacks.closed) Guarded("User", show->callbacks.closed);
  }
  show_.reset();
  Load();
}

// Contains exceptions from the caller's callbacks, so the steps after them, above all the next
// Load, still run. Modules without `callbackErrors` drop the exception silently.
void AdMobFullScreenModule::Guarded(const char* what, const std::function<void()>& fn) const {
  try {
    fn();
  } catch (const std::exception& e) {
    if (lines_.callbackErrors)
      engine::LogError("{} {} callback error: {}", lines_.prefix, what, e.what());
  } catch (...) {
    if (lines_.callbackErrors)
      engine::LogError("{} {} callback error: {}", lines_.prefix, what, "unknown error");
  }
}

nlohmann::json AdMobFullScreenModule::DumpState() const {
  nlohmann::json j;
  j["sdkReady"] = sdkReady;
  // An ad on screen counts as used, so `loaded` is false while `showing` is true.
  j["loaded"] = HasAdReady() && !isShowing;
  j["showing"] = isShowing;
  j["retryAttempt"] = retryAttempt;
  j["retryPending"] = IsRetryPending();
  j["loadsStarted"] = loadsStarted_;
  j["lastLoadError"] = lastError_;
  return j;
}
