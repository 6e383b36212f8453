/*
 * Polls the banner height each frame, converts it to canvas units and touches the layout only when
 * the result changes. Disabling sends zero down the same path, which restores the panels.
 */
#include "game/screens/TopBannerStrip.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

void TopBannerStrip::OnLateUpdate() {
  float pixels = bannerHeightPixels ? std::max(0.0f, bannerHeightPixels()) : 0.0f;
  float units = 0;
  if (pixels > 0 && canvas) {
    const float scale = canvas->ScaleFactorFor(engine::UiSystem::Get().screenSize());
    // Rounded up so that no fraction of a unit stays behind the banner: 100 pixels at scale 3 give
    // 34 units.
    if (scale > 0) units = std::ceil(pixels / scale);
  }
  Apply(units);
}

void TopBannerStrip::OnDisable() {
  Apply(0);
}

void TopBannerStrip::Apply(float height) {
  if (height == height_) return;
  height_ = height;
  if (auto* rt = gameObject().GetComponent<engine::RectTransform>()) {
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, height};
  }
  // A stretched panel's top edge comes down by the height; its bottom edge stays.
  for (auto& panel : panelsUnder) {
    if (!panel) continue;
    // At height 60 and pivot 0.5 the panel gets 60 shorter and its pivot drops by 30, so the top
    // falls 60 and the bottom holds.
    panel->sizeDelta.y = -height;
    panel->anchoredPosition.y = -height * (1 - panel->pivot.y);
  }
}
