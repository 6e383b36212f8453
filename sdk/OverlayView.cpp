/*
 * Builds a canvas with an ad panel, a list panel and banner strips, and copies the state held by
 * OverlayPresenter into them. Create makes the tree, and Build must fill the widget references
 * before the first Sync, which OnLateUpdate then repeats. Data flows one way, from presenter to
 * widgets; only a press on Close goes back, through PressClose. Banner strips form a pool that
 * SyncBanners grows on demand and reuses by index.
 */
#include "sdk/OverlayView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "sdk/OverlayPresenter.h"

namespace sdk {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
namespace ui = engine::ui;

const Vec2 kCentre{0.5f, 0.5f};
const Vec4 kWhite{1, 1, 1, 1};
// The shade of the full-screen panels.
Vec4 Shade(float alpha) {
  return {0.05f, 0.06f, 0.09f, alpha};
}

RectTransform& Rect(GameObject* o) {
  return *o->GetComponent<RectTransform>();
}

// The overlays' type is plain, not bold.
engine::Text* Plain(engine::Text* t, Vec4 color) {
  t->color = color;
  t->fontStyle = engine::FontStyle::Normal;
  return t;
}

// The buttons of both panels call the same PressClose without arguments, so a press does not tell
// the presenter which panel it came from.
void CloseButton(GameObject* panel) {
  engine::Button* b =
      ui::Button("Close", panel, {1, 1}, {-24, -24}, {150, 56}, "Close", {0.85f, 0.85f, 0.88f, 1});
  b->onClick.AddListener([] { OverlayPresenter::PressClose(); });
  Plain(b->gameObject().GetComponentInChildren<engine::Text>(true), {0.1f, 0.1f, 0.12f, 1});
}

}  // namespace

OverlayView* OverlayView::Create() {
  GameObject* root = ui::Canvas("SdkOverlay", 1000);  // over every game canvas
  engine::KeepAcrossScenes(root);
  Rect(root).Stretch();
  auto* view = root->AddComponent<OverlayView>();
  view->Build();
  // Build leaves the panels as they were made; this first Sync hides those the presenter has
  // nothing for before the view is handed out.
  view->Sync();
  return view;
}

void OverlayView::Build() {
  GameObject* root = &gameObject();
  bannerRoot_ = ui::FullRect("Banners", root);

  // Full-screen panels: their images swallow presses to the game beneath.
  GameObject* ad = ui::Panel("Ad", root, Shade(1.0f));
  engine::Text* title = Plain(ui::Label("Title", ad, kCentre, {0, 60}, {1000, 90}, "", 52), kWhite);
  engine::Text* countdown = Plain(ui::Label("Countdown", ad, kCentre, {0, -30}, {1000, 60}, "", 32),
                                  {0.8f, 0.85f, 0.9f, 1});
  CloseButton(ad);
  ad_ = ad;
  adTitle_ = title;
  adCountdown_ = countdown;

  GameObject* list = ui::Panel("List", root, Shade(0.96f));
  engine::Text* listTitle =
      Plain(ui::Label("Title", list, {0.5f, 1}, {0, -30}, {900, 70}, "", 40), kWhite);
  engine::Text* body =
      Plain(ui::Label("Body", list, kCentre, {0, 0}, {0, 0}, "", 24, engine::TextAnchor::UpperLeft),
            {0.92f, 0.92f, 0.95f, 1});
  // The anchors, not a fixed size, set the body's area: 0.88 - 0.12 = 76% of the panel's width and
  // 0.84 - 0.06 = 78% of its height.
  RectTransform& br = Rect(&body->gameObject());
  br.anchorMin = {0.12f, 0.06f};
  br.anchorMax = {0.88f, 0.84f};
  CloseButton(list);
  list_ = list;
  listTitle_ = listTitle;
  listBody_ = body;
}

void OverlayView::OnLateUpdate() {
  Sync();
}

// A null overlay hides its panel and skips the texts, which keep their last content until the
// panel is shown again.
void OverlayView::Sync() {
  const FullScreenOverlay* ad = OverlayPresenter::Ad();
  if (ad_) ad_->SetActive(ad != nullptr);
  if (ad && adTitle_ && adCountdown_) {
    adTitle_->text = ad->title;
    // Rounds up, so 4.2 s left reads 5 and the count reaches 0 only when no time is left.
    const int seconds = int(std::ceil(ad->remaining()));
    const bool rewarded =
        ad->format == AdFormat::Rewarded || ad->format == AdFormat::RewardedInterstitial;
    adCountdown_->text = (rewarded ? "Reward in " : "Ends in ") + std::to_string(seconds) + " s";
  }
  const ListOverlay* list = OverlayPresenter::List();
  if (list_) list_->SetActive(list != nullptr);
  if (list && listTitle_ && listBody_) {
    listTitle_->text = list->title;
    std::string body;
    for (auto& line : list->lines)
      body += line + "\n";
    listBody_->text = body;
    // Long lists shrink their type to stay on the panel (about 560 canvas units of height).
    const float fit = 560.0f / (1.25f * float(std::max<size_t>(list->lines.size(), 1)));
    // A line is taken as 1.25 times the type size: 10 lines give 44.8, held to 24; 30 lines give
    // about 14.9; from 38 lines on the floor of 12 applies. Counting at least one line keeps an
    // empty list from dividing by zero.
    listBody_->fontSize = std::clamp(fit, 12.0f, 24.0f);
  }
  SyncBanners();
}

// Strip i shows banner i of the presenter's current list, so a strip can pass to another banner
// between frames. For that reason its place and size are set again on each call, and surplus
// strips are deactivated, not destroyed.
void OverlayView::SyncBanners() {
  if (!bannerRoot_) return;
  const auto banners = OverlayPresenter::Banners();
  while (strips_.size() < banners.size()) {
    GameObject* strip = ui::Panel("Banner", bannerRoot_.get(), kCentre, {0, 0}, {100, 100},
                                  {0.97f, 0.83f, 0.25f, 1});
    engine::Text* t =
        Plain(ui::Label("Label", strip, kCentre, {0, 0}, {0, 0}, "", 22), {0.15f, 0.12f, 0.05f, 1});
    Rect(&t->gameObject()).Stretch();
    strips_.push_back(strip);
  }
  for (size_t i = 0; i < strips_.size(); ++i) {
    GameObject* strip = strips_[i].get();
    // A strip that is gone keeps its slot, so the later ones still line up with their banners.
    if (!strip) continue;
    strip->SetActive(i < banners.size());
    if (i >= banners.size()) continue;
    const BannerStrip& b = banners[i];
    RectTransform& r = Rect(strip);
    const bool top = b.position == AdPosition::Top || b.position == AdPosition::TopLeft ||
                     b.position == AdPosition::TopRight;
    const float x = b.position == AdPosition::TopLeft || b.position == AdPosition::BottomLeft ? 0
                    : b.position == AdPosition::TopRight || b.position == AdPosition::BottomRight
                        ? 1
                        : 0.5f;
    const float y = top ? 1.0f : 0.0f;
    // Pivot and anchor share one point, so a zero anchoredPosition puts the strip flush with its
    // edge or corner: TopRight gives {1, 1}, Bottom {0.5, 0}.
    r.pivot = {x, y};
    // A negative width spans the parent: the anchors run from 0 to 1 and sizeDelta adds no width.
    // {-1, 90} becomes a full-width strip 90 units high.
    if (b.size.width < 0) {
      r.anchorMin = {0, y};
      r.anchorMax = {1, y};
      r.sizeDelta = {0, float(b.size.height)};
    } else {
      r.SetAnchor({x, y});
      r.sizeDelta = {float(b.size.width), float(b.size.height)};
    }
    r.anchoredPosition = {0, 0};
    strip->GetComponentInChildren<engine::Text>(true)->text = "Banner ad";
  }
}

}  // namespace sdk
