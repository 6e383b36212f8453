/*
 * Joins and leaves the UI system with the component's enabled state, and computes the canvas
 * scale.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::OnEnable() {
  Engine::Current().Service<UiSystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
  if (auto* ui = Engine::Current().FindService<UiSystem>()) ui->RemoveCanvas(this);
}

float Canvas::ScaleFactorFor(const Vec2& screenSize) const {
  // An empty size would break the divisions and logarithms, here and in SizeFor.
  if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 ||
      referenceResolution.y <= 0)
    return 1.0f;
  if (screenMatch == ScreenMatch::Expand)
    return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logW = std::log2(screenSize.x / referenceResolution.x);
  const float logH = std::log2(screenSize.y / referenceResolution.y);
  // At 2560 x 720 on a 1280 x 720 reference, logW is 1 and logH 0; match 0.5 gives about 1.41.
  return std::exp2(logW + (logH - logW) * match);
}

}  // namespace engine
