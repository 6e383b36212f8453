/*
 * Holds the ad, the list and the banner strips as plain data and moves their clocks on at each
 * overlay event of the engine. The static calls reach the one instance through Get, and those that
 * show something make the view first. An ad ends through EndAd and a list through CloseList,
 * whether by a button press or by time running out in Advance.
 */
#include "sdk/OverlayPresenter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "sdk/OverlayView.h"

namespace sdk {

OverlayPresenter::OverlayPresenter() : engine_(&engine::Engine::Current()) {
  token_ = engine_->onOverlays.AddListener([this] { Advance(); });
}

OverlayPresenter::~OverlayPresenter() {
  if (engine::Engine::Exists() && &engine::Engine::Current() == engine_)
    engine_->onOverlays.RemoveListener(token_);
}

OverlayPresenter& OverlayPresenter::Get() {
  return engine::Engine::Current().Service<OverlayPresenter>();
}

bool OverlayPresenter::PresentAd(FullScreenOverlay overlay, EndFn onEnd) {
  OverlayPresenter& p = Get();
  if (p.ad_) return false;
  p.EnsureView();
  overlay.elapsed = 0;
  p.ad_ = std::move(overlay);
  p.onAdEnd_ = std::move(onEnd);
  return true;
}

const FullScreenOverlay* OverlayPresenter::Ad() {
  OverlayPresenter& p = Get();
  return p.ad_ ? &*p.ad_ : nullptr;
}

void OverlayPresenter::PresentList(ListOverlay list, std::function<void()> onClosed) {
  OverlayPresenter& p = Get();
  // The old list's onClosed runs here, before the new list is stored.
  if (p.list_) p.CloseList();
  p.EnsureView();
  list.elapsed = 0;
  p.list_ = std::move(list);
  p.onListClosed_ = std::move(onClosed);
}

const ListOverlay* OverlayPresenter::List() {
  OverlayPresenter& p = Get();
  return p.list_ ? &*p.list_ : nullptr;
}

bool OverlayPresenter::PressClose() {
  OverlayPresenter& p = Get();
  if (p.list_) {
    p.CloseList();
    return true;
  }
  if (!p.ad_) return false;
  // Closing counts as finished only once the full duration has passed: pressed at 3 of 5 seconds,
  // it reports false.
  p.EndAd(p.ad_->elapsed >= p.ad_->duration);
  return true;
}

bool OverlayPresenter::FinishAd() {
  OverlayPresenter& p = Get();
  if (!p.ad_) return false;
  p.EndAd(true);
  return true;
}

void OverlayPresenter::EnsureView() {
  if (!view_) view_ = &OverlayView::Create()->gameObject();
}

void OverlayPresenter::EndAd(bool finished) {
  // The callback is moved out and the state cleared before the call, so onEnd can present the next
  // ad at once. Clearing afterwards would wipe that new ad.
  EndFn fn = std::move(onAdEnd_);
  ad_.reset();
  onAdEnd_ = nullptr;
  if (fn) fn(finished);
}

void OverlayPresenter::CloseList() {
  // Same order as in EndAd: onClosed may open another list.
  auto fn = std::move(onListClosed_);
  list_.reset();
  onListClosed_ = nullptr;
  if (fn) fn();
}

void OverlayPresenter::ShowBanner(const BannerStrip& strip) {
  OverlayPresenter& p = Get();
  p.EnsureView();
  for (auto& b : p.banners_)
    if (b.id == strip.id) {
      // A known id is replaced in place, so the strip keeps its position in the list.
      b = strip;
      return;
    }
  p.banners_.push_back(strip);
}

void OverlayPresenter::RemoveBanner(uint64_t id) {
  // Views can outlive the presenter while the engine tears down: never create it here.
  if (auto* p = engine::Engine::Current().FindService<OverlayPresenter>())
    std::erase_if(p->banners_, [id](const BannerStrip& b) { return b.id == id; });
}

std::vector<BannerStrip> OverlayPresenter::Banners() {
  return Get().banners_;
}

void OverlayPresenter::Advance() {
  // Unscaled time keeps the countdowns running while the game's time scale is 0.
  const double dt = engine::Time::unscaledDeltaTime();
  if (list_) {
    list_->elapsed += dt;
    if (list_->autoCloseAfter > 0 && list_->elapsed >= list_->autoCloseAfter) CloseList();
  }
  if (ad_) {
    ad_->elapsed += dt;
    // With closeEarlyAfter 2 and duration 5 the ad ends as not finished at 2 seconds. A value of 5
    // or more never cuts it short, and the ad ends as finished.
    if (ad_->closeEarlyAfter >= 0 && ad_->elapsed >= ad_->closeEarlyAfter &&
        ad_->closeEarlyAfter < ad_->duration)
      EndAd(false);
    else if (ad_->elapsed >= ad_->duration)
      EndAd(true);
  }
}

}  // namespace sdk
