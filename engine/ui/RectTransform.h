#pragma once
// The rectangle of a widget, placed inside its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle (0,0 its lower-left corner, 1,1 its upper
// right). The widget's size is the span between its anchors plus `sizeDelta`; its pivot (a
// fraction of its own size) sits at the anchors' pivot-weighted point plus `anchoredPosition`.
// Units are canvas units: the 1280 x 720 reference canvas, scaled to the window by the Canvas.
//
// The object's Transform adds to that: its local position (x, y) moves the widget from its
// anchored place, its local scale (x, y) and its rotation about z apply around the pivot. So
// tweens of the transform move, grow and turn widgets.

#include <glm/mat3x3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  /// Sets both anchors to one point of the parent (a fixed-size widget).
  void SetAnchor(const Vec2& point) { anchorMin = anchorMax = point; }
  /// Stretches the widget over the whole parent, less nothing.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }

  // ---- Results of the last layout pass (UiSystem::Layout) -------------------------------------
  /// Returns the rectangle in the widget's own frame (origin at the pivot), canvas units.
  const UiRect& rect() const { return rect_; }
  /// Returns the matrix from the widget's own frame to screen pixels (origin bottom-left).
  const glm::mat3& worldMatrix() const { return world_; }
  /// Returns the root canvas the widget was last laid out under (null: not on a live canvas).
  Canvas* canvas() const { return canvas_; }
  /// Returns the screen point (pixels) of a point of the widget's own frame.
  Vec2 LocalToScreen(const Vec2& local) const;
  /// Converts a screen point to the widget's own frame; false when the frame is degenerate.
  bool ScreenToLocal(const Vec2& screen, Vec2& local) const;

 private:
  friend class UiSystem;
  UiRect rect_;
  glm::mat3 world_{1.0f};
  Canvas* canvas_ = nullptr;
  uint64_t layoutPass_ = 0;
};

}  // namespace engine
