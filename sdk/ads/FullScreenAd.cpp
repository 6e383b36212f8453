/*
 * Loads and shows full-screen ads, giving results through Dispatcher instead of inside the call.
 * LoadAny answers with a new ad or an error; ShowWith hands an overlay to the presenter and
 * reports what follows. The tasks posted by Fail and ShowWith hold a weak_ptr and test destroyed_,
 * so an ad released in the meantime raises no event from them.
 */
#include "sdk/ads/FullScreenAd.h"

#include "engine/core/Log.h"
#include "sdk/Dispatcher.h"
#include "sdk/OverlayPresenter.h"
#include "sdk/ServiceConfig.h"
#include "sdk/ads/LocalAds.h"

namespace sdk {

FullScreenAd::FullScreenAd(AdFormat format, std::string adUnitId, AdRequest request)
    : format_(format), adUnitId_(std::move(adUnitId)), request_(std::move(request)) {}

// The callback gets either an ad and no error, or null and an error. make builds the concrete ad
// and runs only after the checks pass, so a failed load creates no object.
void FullScreenAd::LoadAny(
    AdFormat format, const std::string& adUnitId, const AdRequest& request,
    std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> onLoaded,
    std::function<std::shared_ptr<FullScreenAd>()> make) {
  local_ads::NoteRequest(format, request);
  Dispatcher::Post(ServiceConfig::Delay("ads"),
                   [format, adUnitId, onLoaded = std::move(onLoaded), make = std::move(make)] {
                     if (!onLoaded) return;
                     if (adUnitId.empty()) {
                       onLoaded(nullptr, AdError{1, "Invalid request: the ad-unit id is empty."});
                       return;
                     }
                     local_ads::Switches s = local_ads::Read(format);
                     if (!s.fill) {
                       onLoaded(nullptr, s.noFill);
                       return;
                     }
                     std::shared_ptr<FullScreenAd> ad = make();
                     if (s.responseInfo) ad->info_ = local_ads::MakeResponseInfo(format);
                     onLoaded(ad, std::nullopt);
                   });
}

void FullScreenAd::Fail(const AdError& error) {
  std::weak_ptr<FullScreenAd> weak = weak_from_this();
  // The error is captured by copy, since callers pass temporaries that are gone when the task
  // runs.
  Dispatcher::Post(0, [weak, error] {
    if (auto ad = weak.lock(); ad && !ad->destroyed_) ad->onAdFullScreenContentFailed.Invoke(error);
  });
}

void FullScreenAd::ShowWith(std::function<void(const Reward&)> onReward) {
  if (destroyed_ || shown_) {
    Fail({4, "The ad has already been shown or released."});
    return;
  }
  // Set before the outcome is known, so a show that fails or finds another ad on screen uses this
  // ad up too; a further call gets error 4.
  shown_ = true;
  local_ads::Switches s = local_ads::Read(format_);
  if (s.showFails) {
    Fail(s.showError);
    return;
  }
  FullScreenOverlay overlay;
  overlay.format = format_;
  overlay.title = FormatTitle(format_);
  overlay.duration = s.duration;
  overlay.closeEarlyAfter = s.closeEarly ? s.closeAfter : -1;
  std::weak_ptr<FullScreenAd> weak = weak_from_this();
  const bool rewarded = format_ == AdFormat::Rewarded || format_ == AdFormat::RewardedInterstitial;
  // Copied now, so the reward granted is the one read when the show began.
  Reward reward = s.reward;
  bool presented = OverlayPresenter::PresentAd(
      overlay, [weak, rewarded, reward, onReward = std::move(onReward)](bool finished) {
        // The presenter ends the ad inside a frame or a button press; the ad's answers
        // still come in the next frame.
        Dispatcher::Post(0, [weak, rewarded, reward, onReward, finished] {
          auto ad = weak.lock();
          if (!ad || ad->destroyed_) return;
          // The reward comes before the closed event, and only for a finished ad of a rewarded
          // format. The callback may release the ad, hence the second test of destroyed_.
          if (finished && rewarded && onReward) onReward(reward);
          if (!ad->destroyed_) ad->onAdFullScreenContentClosed.Invoke();
        });
      });
  if (!presented) {
    Fail({5, "Another full-screen ad is already showing."});
    return;
  }
  engine::LogInfo("[sdk] Showing {} ({} s)", FormatKey(format_), s.duration);
  Dispatcher::Post(0, [weak, s] {
    auto ad = weak.lock();
    if (!ad || ad->destroyed_) return;
    ad->onAdFullScreenContentOpened.Invoke();
    // Payment follows the opened event, unless one of that event's listeners released the ad.
    if (s.paid && !ad->destroyed_) ad->onAdPaid.Invoke(s.value);
  });
}

}  // namespace sdk
