#pragma once
// What a graphic needs to add itself to the frame's draw list: its frame, its opacity and the
// screen. Draw-list coordinates are pixels from the top-left corner (y down); widget frames
// are canvas units with y up, so every point goes through ToPixels.

#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

struct ImDrawList;

namespace engine {

struct UiDrawContext {
  ImDrawList* list = nullptr;
  glm::mat3 world{1.0f};  ///< Widget frame to screen pixels (origin bottom-left).
  UiRect rect;            ///< The widget's rectangle in its own frame.
  float alpha = 1.0f;     ///< Product of the canvas groups above.
  /// Shade of the selectable above: 1 plain, below 1 darker (pressed); `grey` 0..1 drains
  /// the colour (not interactable).
  float shade = 1.0f;
  float grey = 0.0f;
  float screenHeight = 0;

  /// Maps a point of the widget's frame to draw-list pixels.
  Vec2 ToPixels(const Vec2& local) const {
    const glm::vec3 p = world * glm::vec3(local, 1.0f);
    return {p.x, screenHeight - p.y};
  }
  /// Packs a colour with the group opacity; components outside 0..1 are clamped.
  uint32_t PackColor(const Vec4& c) const;
  /// Adds a quad given by four frame points (lower-left, lower-right, upper-right,
  /// upper-left) and their texture coordinates; a null texture draws the plain colour.
  void Quad(const Vec2 p[4], const Vec2 uv[4], void* texture, uint32_t color) const;
  /// Adds a triangle fan around p[0] with matching texture coordinates.
  void Fan(const Vec2* p, const Vec2* uv, int count, void* texture, uint32_t color) const;
};

}  // namespace engine
