#pragma once
// The base of everything a canvas draws (Image, RawImage, Text): a colour and whether the
// pointer can hit it. A graphic hit by the pointer hands the press to the nearest button,
// toggle or slider on its own object or above it; a graphic with no such owner swallows the
// press (a full-screen panel blocks what lies beneath).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
struct UiDrawContext;

class Graphic : public Component {
 public:
  Vec4 color{1, 1, 1, 1};
  bool raycastTarget = true;

  /// Returns the rectangle of the object (null when it has none).
  RectTransform* rectTransform() const;
  /// Adds the graphic's shapes to the frame's draw list; called by the UI's draw pass.
  virtual void Populate(UiDrawContext& ctx) const = 0;
  /// Whether everything it draws lies within its rectangle (then a graphic drawn later that
  /// hides the whole rectangle hides it, and the draw pass leaves it out).
  virtual bool DrawsWithinItsRect() const { return false; }
  /// Whether it paints every point of its rectangle in an opaque colour (at full alpha).
  virtual bool PaintsItsRectOpaque() const { return false; }
};

}  // namespace engine
