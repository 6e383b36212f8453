#include "sdk/OverlayView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/OverlayPresenter.h"

namespace sdk {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;

GameObject* Widget(const std::string& name, GameObject* parent) {
  GameObject* o = GameObject::Create(name, parent ? &parent->transform() : nullptr);
  o->AddComponent<RectTransform>();
  return o;
}

RectTransform& Rect(GameObject* o) {
  return *o->GetComponent<RectTransform>();
}

engine::Text* Label(const std::string& name, GameObject* parent, float size, Vec4 color) {
  GameObject* o = Widget(name, parent);
  auto* t = o->AddComponent<engine::Text>();
  t->fontSize = size;
  t->color = color;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

// A full-screen panel that swallows presses to the game beneath.
GameObject* Panel(const std::string& name, GameObject* parent, float alpha) {
  GameObject* o = Widget(name, parent);
  Rect(o).Stretch();
  o->AddComponent<engine::Image>()->color = {0.05f, 0.06f, 0.09f, alpha};
  return o;
}

void CloseButton(GameObject* panel) {
  GameObject* b = Widget("Close", panel);
  RectTransform& r = Rect(b);
  r.SetAnchor({1, 1});
  r.pivot = {1, 1};
  r.anchoredPosition = {-24, -24};
  r.sizeDelta = {150, 56};
  b->AddComponent<engine::Image>()->color = {0.85f, 0.85f, 0.88f, 1};
  b->AddComponent<engine::Button>()->onClick.AddListener([] { OverlayPresenter::PressClose(); });
  engine::Text* t = Label("Label", b, 26, {0.1f, 0.1f, 0.12f, 1});
  Rect(&t->gameObject()).Stretch();
  t->text = "Close";
}

}  // namespace

OverlayView* OverlayView::Create() {
  GameObject* root = GameObject::Create("SdkOverlay");
  engine::KeepAcrossScenes(root);
  root->AddComponent<RectTransform>()->Stretch();
  root->AddComponent<engine::Canvas>()->sortOrder = 1000;  // over every game canvas
  auto* view = root->AddComponent<OverlayView>();
  view->Build();
  view->Sync();
  return view;
}

void OverlayView::Build() {
  GameObject* root = &gameObject();
  GameObject* banners = Widget("Banners", root);
  Rect(banners).Stretch();
  bannerRoot_ = banners;

  GameObject* ad = Panel("Ad", root, 1.0f);
  engine::Text* title = Label("Title", ad, 52, {1, 1, 1, 1});
  Rect(&title->gameObject()).sizeDelta = {1000, 90};
  Rect(&title->gameObject()).anchoredPosition = {0, 60};
  engine::Text* countdown = Label("Countdown", ad, 32, {0.8f, 0.85f, 0.9f, 1});
  Rect(&countdown->gameObject()).sizeDelta = {1000, 60};
  Rect(&countdown->gameObject()).anchoredPosition = {0, -30};
  CloseButton(ad);
  ad_ = ad;
  adTitle_ = title;
  adCountdown_ = countdown;

  GameObject* list = Panel("List", root, 0.96f);
  engine::Text* listTitle = Label("Title", list, 40, {1, 1, 1, 1});
  RectTransform& tr = Rect(&listTitle->gameObject());
  tr.SetAnchor({0.5f, 1});
  tr.pivot = {0.5f, 1};
  tr.anchoredPosition = {0, -30};
  tr.sizeDelta = {900, 70};
  engine::Text* body = Label("Body", list, 24, {0.92f, 0.92f, 0.95f, 1});
  body->alignment = engine::TextAnchor::UpperLeft;
  RectTransform& br = Rect(&body->gameObject());
  br.anchorMin = {0.12f, 0.06f};
  br.anchorMax = {0.88f, 0.84f};
  br.sizeDelta = {0, 0};
  CloseButton(list);
  list_ = list;
  listTitle_ = listTitle;
  listBody_ = body;
}

void OverlayView::OnLateUpdate() {
  Sync();
}

void OverlayView::Sync() {
  const FullScreenOverlay* ad = OverlayPresenter::Ad();
  if (ad_) ad_->SetActive(ad != nullptr);
  if (ad && adTitle_ && adCountdown_) {
    adTitle_->text = ad->title;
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
    listBody_->fontSize = std::clamp(fit, 12.0f, 24.0f);
  }
  SyncBanners();
}

void OverlayView::SyncBanners() {
  if (!bannerRoot_) return;
  const auto banners = OverlayPresenter::Banners();
  while (strips_.size() < banners.size()) {
    GameObject* strip = Widget("Banner", bannerRoot_.get());
    strip->AddComponent<engine::Image>()->color = {0.97f, 0.83f, 0.25f, 1};
    engine::Text* t = Label("Label", strip, 22, {0.15f, 0.12f, 0.05f, 1});
    Rect(&t->gameObject()).Stretch();
    strips_.push_back(strip);
  }
  for (size_t i = 0; i < strips_.size(); ++i) {
    GameObject* strip = strips_[i].get();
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
    r.pivot = {x, y};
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
