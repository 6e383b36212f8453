#pragma once
// What the four full-screen ad modules (interstitial, rewarded, rewarded interstitial,
// app-open) share: keep one ad of the format loaded, show it on request, report the outcome
// to the caller's callbacks and to the event hub, and load the next ad as soon as one has
// been used or has failed; a failed load is retried with backoff (2, 4, 8, 16, 32, then 60 s
// of real time).
//
// The module knows when its ad is on screen (`isShowing`): a second show request then fails at
// once without a load (a double tap), and no load (a stale retry, a new request) releases the
// ad on screen and its callbacks. A new load, and a successful one, stop a pending retry.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "sdk/ads/FullScreenAd.h"

class AdMobFullScreenModule : public engine::Component {
 public:
  /// The caller's callbacks of one show; any may be empty. `closed` is the interstitial's
  /// (close, failure or nothing ready); the three others the rewarded formats'.
  struct ShowCallbacks {
    std::function<void()> closed;
    std::function<void(const sdk::Reward&)> earned;
    std::function<void()> declined;
    std::function<void(const std::string&)> failed;
  };

  /// The failure reasons given at once, without a show.
  static constexpr const char* kNotReady = "Ad not ready";
  static constexpr const char* kAlreadyShowing = "Ad already showing";

  // ---- Configuration and state -------------------------------------------------------------
  bool enableRetry = true;
  int retryAttempt = 0;                ///< Retries since the last successful load.
  engine::RoutineHandle retryRoutine;  ///< The retry wait started last, if any.
  bool sdkReady = false;               ///< Loads do nothing before the ads service is ready.
  bool isShowing = false;              ///< An ad of this module is on screen.

  // ---- Hooks -------------------------------------------------------------------------------
  /// Listens for the ads service's ready signal.
  void OnEnable() override;
  /// Stops the retry, releases the held ad with its handlers; its show reaches nobody.
  void OnDisable() override;

  // ---- Operations --------------------------------------------------------------------------
  /// The ads service is ready: marks the module ready and loads.
  void OnAdMobReady();
  /// Loads an ad (releasing the held one); skipped while an ad of this module is on screen.
  void Load();
  /// Reports the held ad's revenue to the hub.
  void OnPaidHandler(const sdk::AdValue& value);
  /// Returns the configured ad-unit id of the format for this build platform.
  std::string GetAdUnitId() const;
  /// True when an ad is held and can be shown.
  bool HasAdReady() const;
  /// True while a retry wait is pending.
  bool IsRetryPending() const;
  const char* FormatKey() const { return sdk::FormatKey(format_); }
  /// Returns what the module holds, for the state dump.
  nlohmann::json DumpState() const;

 protected:
  /// The texts of a module; a null line is not logged.
  struct Lines {
    const char* prefix;        ///< "[AdMobRewarded]"
    const char* load;          ///< "Requesting rewarded ad..."
    const char* loaded;        ///< "✅ Loaded."
    const char* notReady;      ///< warning when nothing is ready for a show
    const char* closed;        ///< "Closed."
    const char* declined;      ///< "User declined reward."
    const char* failedToShow;  ///< error, followed by the message
    bool callbackErrors;       ///< callback errors are logged with the module's lines
  };
  using LoadCallback =
      std::function<void(std::shared_ptr<sdk::FullScreenAd>, std::optional<sdk::AdError>)>;

  AdMobFullScreenModule(sdk::AdFormat format, Lines lines, bool attachShowHandlersAtLoad);

  /// Asks the ads service for an ad of the format.
  virtual void RequestAd(const std::string& adUnitId, const sdk::AdRequest& request,
                         LoadCallback onLoaded) = 0;
  /// Shows the held ad; onReward runs for the rewarded formats when the reward is earned.
  virtual void PresentHeldAd(std::function<void(const sdk::Reward&)> onReward) = 0;
  /// Keeps the format's public loaded flag (the rewarded modules have one).
  virtual void SetLoadedFlag(bool) {}
  /// Extra work when the module is switched off.
  virtual void OnModuleOff() {}

  /// Shows the held ad with the caller's callbacks, or answers at once when nothing is ready
  /// (the interstitial's close, or the rewarded "Ad not ready") and starts a load; while an
  /// ad is on screen the request fails at once and nothing is loaded.
  void ShowWithCallbacks(ShowCallbacks callbacks);
  /// The rewarded formats' show: exactly one of the three callbacks answers.
  void ShowRewardedWithCallbacks(std::function<void(const sdk::Reward&)> onEarned,
                                 std::function<void()> onDeclined,
                                 std::function<void(const std::string&)> onFailed);
  /// Attaches the closed and failed handlers of one show to the held ad.
  void AttachShowHandlers(ShowCallbacks callbacks);
  /// Detaches every handler from the held ad, releases it and forgets it.
  void CleanupAdHandlers();
  /// Raises the hub's opened event with the format key.
  void RaiseOpened() const;

  std::shared_ptr<sdk::FullScreenAd> held_;  ///< The held ad; none until a load succeeds.
  engine::ListenerToken closedHandler = 0;   ///< On the held ad's closed event.
  engine::ListenerToken failedHandler = 0;   ///< On the held ad's failed-to-show event.

 private:
  struct Show;
  void OnLoaded(uint64_t seq, std::shared_ptr<sdk::FullScreenAd> ad,
                std::optional<sdk::AdError> error);
  void OnClosed(const std::shared_ptr<Show>& show);
  void OnFailed(const std::shared_ptr<Show>& show, const sdk::AdError& error);
  void Guarded(const char* what, const std::function<void()>& fn) const;
  void StopRetry();

  std::shared_ptr<Show> show_;  // the show whose handlers are attached
  sdk::AdFormat format_;
  Lines lines_;
  bool attachAtLoad_;
  engine::ListenerToken paidHandler_ = 0;
  engine::ListenerToken readyToken_ = 0;
  uint64_t loadSeq_ = 0;  // a load answered after a newer one started is dropped
  int loadsStarted_ = 0;
  std::string lastError_;
};

/// The typed part of a module: loads and shows ads of the ads service's type AdT.
template <class AdT>
class AdMobFormatModule : public AdMobFullScreenModule {
 protected:
  using AdMobFullScreenModule::AdMobFullScreenModule;
  /// Returns the held ad, or null.
  std::shared_ptr<AdT> heldAd() const { return std::static_pointer_cast<AdT>(held_); }
  void RequestAd(const std::string& adUnitId, const sdk::AdRequest& request,
                 LoadCallback onLoaded) override {
    AdT::Load(adUnitId, request,
              [onLoaded](std::shared_ptr<AdT> ad, std::optional<sdk::AdError> error) {
                onLoaded(std::move(ad), std::move(error));
              });
  }
  void PresentHeldAd(std::function<void(const sdk::Reward&)> onReward) override {
    if constexpr (requires(AdT & ad) { ad.Show(onReward); })
      heldAd()->Show(std::move(onReward));
    else
      heldAd()->Show();
  }
};
