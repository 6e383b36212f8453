#pragma once
// A label: UTF-8 text in DejaVu Sans, sized in canvas units, placed in the widget's rectangle
// by its alignment, wrapped at the rectangle's width unless `wrap` is off.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  FontStyle fontStyle = FontStyle::Normal;
  bool wrap = true;
  /// A rim of this colour around every glyph (none while its alpha is 0), about a sixteenth of
  /// the size thick: keeps a light text readable over a light sky.
  Vec4 outlineColor{0, 0, 0, 0};

  void Populate(UiDrawContext& ctx) const override;
};

}  // namespace engine
