#pragma once
// A rectangle in a widget's own frame: x, y of its lower-left corner, then its size.

#include "engine/core/Math.h"

namespace engine {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vec2 size() const { return {width, height}; }
  /// Returns true when the point lies inside or on the edge.
  bool Contains(const Vec2& p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
  bool operator==(const UiRect&) const = default;
};

}  // namespace engine
