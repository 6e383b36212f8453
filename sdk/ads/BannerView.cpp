/*
 * Answers banner loads later through Dispatcher and mirrors the view's state to OverlayPresenter.
 * Show, Hide, Destroy and a successful load change flags and then call Refresh, which adds or
 * removes the strip. A view must be owned by a shared_ptr, as Create arranges, because a pending
 * load holds only a weak_ptr to it.
 */
#include "sdk/ads/BannerView.h"

#include "engine/core/Engine.h"
#include "sdk/Dispatcher.h"
#include "sdk/OverlayPresenter.h"
#include "sdk/ServiceConfig.h"
#include "sdk/ads/LocalAds.h"

namespace sdk {
namespace {
uint64_t nextBannerId = 0;
}

std::shared_ptr<BannerView> BannerView::Create(const std::string& adUnitId, AdSize size,
                                               AdPosition position) {
  return std::shared_ptr<BannerView>(new BannerView(adUnitId, size, position));
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : id_(++nextBannerId), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

BannerView::~BannerView() {
  // A view dropped without Destroy leaves the screen with it.
  if (engine::Engine::Exists()) OverlayPresenter::RemoveBanner(id_);
}

void BannerView::LoadAd(const AdRequest& request) {
  if (destroyed_) return;
  local_ads::NoteRequest(AdFormat::Banner, request);
  std::weak_ptr<BannerView> weak = weak_from_this();
  // Only the newest load is answered: after a second call loadSeq_ is 2, so the answer carrying 1
  // returns without an event.
  const uint64_t seq = ++loadSeq_;
  Dispatcher::Post(ServiceConfig::Delay("ads"), [weak, seq] {
    auto view = weak.lock();
    if (!view || view->destroyed_ || seq != view->loadSeq_) return;
    local_ads::Switches s = local_ads::Read(AdFormat::Banner);
    if (view->adUnitId_.empty() || !s.fill) {
      AdError error = view->adUnitId_.empty()
                          ? AdError{1, "Invalid request: the ad-unit id is empty."}
                          : s.noFill;
      // A failed reload leaves loaded_ alone, so a banner already on screen stays.
      view->onBannerAdLoadFailed.Invoke(error);
      return;
    }
    view->loaded_ = true;
    view->info_ = s.responseInfo ? std::optional(local_ads::MakeResponseInfo(AdFormat::Banner))
                                 : std::nullopt;
    view->Refresh();
    view->onBannerAdLoaded.Invoke();
    // Tested again because a listener of the loaded event may have called Destroy.
    if (s.paid && !view->destroyed_) view->onAdPaid.Invoke(s.value);
  });
}

void BannerView::Show() {
  hidden_ = false;
  Refresh();
}

void BannerView::Hide() {
  hidden_ = true;
  Refresh();
}

void BannerView::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  Refresh();
}

void BannerView::Refresh() {
  if (visible())
    OverlayPresenter::ShowBanner({id_, position_, size_, adUnitId_});
  else
    OverlayPresenter::RemoveBanner(id_);
}

}  // namespace sdk
