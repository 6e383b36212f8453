#pragma once
// The root of a widget tree, drawn as a screen overlay on top of the 3D frame.
//
// The canvas lays its children out on a reference canvas (1280 x 720 by default) scaled to
// the window: the scale blends between fitting the width and fitting the height
// (`matchWidthOrHeight` 0 follows the width, 1 the height, 0.5 both equally, in log space),
// or, with `ScreenMatch::Expand`, the whole reference canvas fits inside the window (menus
// that must show everything in any shape, portrait too).
// Canvases draw in the order of `sortOrder` (higher on top); a canvas inside another canvas
// draws as part of its parent.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScreenMatch { Blend, Expand };

class Canvas : public Component {
 public:
  int sortOrder = 0;
  ScreenMatch screenMatch = ScreenMatch::Blend;
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;

  void OnEnable() override;
  void OnDisable() override;

  /// Returns the factor from canvas units to pixels for a screen of this size.
  float ScaleFactorFor(const Vec2& screenSize) const;
  /// Returns the canvas size in canvas units for a screen of this size.
  Vec2 SizeFor(const Vec2& screenSize) const { return screenSize / ScaleFactorFor(screenSize); }
};

}  // namespace engine
