#include "engine/ui/Text.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/UiDraw.h"
#include "engine/ui/UiFonts.h"

namespace engine {

void Text::Populate(UiDrawContext& ctx) const {
  if (text.empty() || !(fontSize > 0)) return;
  const uint32_t col = ctx.PackColor(color);
  if ((col & IM_COL32_A_MASK) == 0) return;
  // Text is laid out upright in pixels: the frame's scale sizes it, its turn is ignored.
  const float unitsToPx = glm::length(glm::vec2(ctx.world[1]));
  const float widthScale = glm::length(glm::vec2(ctx.world[0]));
  const float px = fontSize * unitsToPx;
  if (!(px >= 1.0f)) return;
  const Vec2 topLeft = ctx.ToPixels({ctx.rect.x, ctx.rect.y + ctx.rect.height});
  const float boxW = ctx.rect.width * widthScale;
  const float boxH = ctx.rect.height * unitsToPx;
  ImFont* font = UiFonts::Get().FontFor(
      fontStyle == FontStyle::Bold ? UiFonts::Style::Bold : UiFonts::Style::Regular, px);
  const float scale = px / font->FontSize;

  // Break into lines: at newlines, and at the box width when wrapping.
  struct Line {
    const char* begin;
    const char* end;
    float width;
  };
  Line lines[64];
  int count = 0;
  const char* s = text.c_str();
  const char* const end = s + text.size();
  while (s < end && count < 64) {
    const char* lineEnd = s;
    while (lineEnd < end && *lineEnd != '\n')
      ++lineEnd;
    const char* cut = lineEnd;
    if (wrap && boxW > 0) {
      cut = font->CalcWordWrapPositionA(scale, s, lineEnd, boxW);
      if (cut == s) cut = s + 1;  // always make progress, even on one wide glyph
      if (cut > lineEnd) cut = lineEnd;
    }
    const float w = font->CalcTextSizeA(px, FLT_MAX, 0.0f, s, cut).x;
    lines[count++] = {s, cut, w};
    s = cut;
    if (s < end && *s == '\n') {
      ++s;
    } else {
      while (s < end && *s == ' ')
        ++s;  // a wrapped line drops the spaces at its break
    }
  }

  const int a = static_cast<int>(alignment);
  const float hx = (a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  const float vy = (a / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
  const float lineH = px;
  const float top = topLeft.y + (boxH - lineH * count) * vy;
  // The rim: the text again in the outline colour, shifted to the eight sides under it.
  const uint32_t rimCol = ctx.PackColor(outlineColor);
  if ((rimCol & IM_COL32_A_MASK) != 0) {
    const float r = std::max(1.0f, std::round(px / 16));
    const ImVec2 sides[8] = {{-r, 0}, {r, 0}, {0, -r}, {0, r}, {-r, -r}, {r, -r}, {-r, r}, {r, r}};
    float y = top;
    for (int i = 0; i < count; ++i, y += lineH) {
      const float x = std::round(topLeft.x + (boxW - lines[i].width) * hx);
      for (const ImVec2& d : sides)
        ctx.list->AddText(font, px, ImVec2(x + d.x, std::round(y) + d.y), rimCol, lines[i].begin,
                          lines[i].end);
    }
  }
  float y = top;
  for (int i = 0; i < count; ++i, y += lineH) {
    const float x = topLeft.x + (boxW - lines[i].width) * hx;
    ctx.list->AddText(font, px, ImVec2(std::round(x), std::round(y)), col, lines[i].begin,
                      lines[i].end);
  }
}

}  // namespace engine
