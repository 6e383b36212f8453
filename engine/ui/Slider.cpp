/*
 * Values are clamped, stored and shown through the fill and handle anchors before listeners hear
 * of a difference; pointer input takes the same path as a fraction of the slider's width.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamp(float v) const {
  // NaN would pass through std::clamp unchanged, so it becomes the minimum.
  if (std::isnan(v)) return min_;
  return std::clamp(v, min_, max_);
}

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping: with a maximum of 1, asking for 5 while already at 1 fires nothing.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  UpdateVisuals();
}

void Slider::SetRange(float minValue, float maxValue) {
  if (std::isnan(minValue) || std::isnan(maxValue)) return;
  min_ = std::min(minValue, maxValue);
  max_ = std::max(minValue, maxValue);
  SetValue(value_);
}

float Slider::normalizedValue() const {
  return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return;
  SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnEnable() {
  UpdateVisuals();
}

void Slider::OnPointerDown(const Vec2& screen) {
  SetFromPointer(screen);
}

void Slider::OnDrag(const Vec2& screen) {
  SetFromPointer(screen);
}

void Slider::SetFromPointer(const Vec2& screen) {
  auto* rt = GetComponent<RectTransform>();
  Vec2 local;
  if (!rt || rt->rect().width <= 0 || !rt->ScreenToLocal(screen, local)) return;
  // With the pivot at a quarter of a 200 wide slider, rect().x is -50, so local x = 50 gives (50 +
  // 50) / 200 = 0.5.
  SetNormalizedValue((local.x - rt->rect().x) / rt->rect().width);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = t;
  }
  if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

}  // namespace engine
