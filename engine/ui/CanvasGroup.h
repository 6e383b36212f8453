#pragma once
// Opacity and pointer rules for a whole branch of widgets.
//
// `alpha` multiplies the opacity of every widget below (groups inside groups multiply);
// with `interactable` false no button, toggle or slider below reacts; with `blocksRaycasts`
// false the widgets below are invisible to the pointer, so presses reach what lies beneath.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;

  float alpha() const { return alpha_; }
  /// Sets the opacity of the branch, clamped to 0..1 (a NaN counts as 0).
  void SetAlpha(float a) { alpha_ = a > 0 ? (a < 1 ? a : 1) : 0; }

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine
