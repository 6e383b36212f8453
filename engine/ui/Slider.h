#pragma once
// A horizontal slider from `minValue` (left) to `maxValue` (right). Pressing or dragging sets
// the value from the pointer's place across the slider's rectangle; `onValueChanged` tells
// every change. The optional `fillRect` is stretched from the left to the value and the
// optional `handleRect` is anchored at it.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
 public:
  Event<float> onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  float value() const { return value_; }
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  /// Sets the value, clamped to the range; fires onValueChanged when it changed.
  void SetValue(float v);
  /// The same without firing (loading a stored setting into the screen).
  void SetValueWithoutNotify(float v);
  /// Sets the range (a reversed pair is swapped) and clamps the value into it, firing when
  /// that moved it.
  void SetRange(float minValue, float maxValue);
  /// Returns the value as a fraction of the range (0 for an empty range).
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnEnable() override;
  void OnPointerDown(const Vec2& screen) override;
  void OnDrag(const Vec2& screen) override;

 private:
  float Clamp(float v) const;
  void UpdateVisuals();
  void SetFromPointer(const Vec2& screen);
  float value_ = 0, min_ = 0, max_ = 1;
};

}  // namespace engine
