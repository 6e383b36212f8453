/*
 * Turns widget shapes into ImGui triangles: colours are greyed, shaded and faded when packed, and
 * points are mapped to pixels as they are written.
 */
#include "engine/ui/UiDraw.h"

#include <imgui.h>

#include <algorithm>

namespace engine {
namespace {

float Unit(float v) {
  return v > 0 ? (v < 1 ? v : 1) : 0;
}  // NaN reads as 0

}  // namespace

uint32_t UiDrawContext::PackColor(const Vec4& c) const {
  float r = Unit(c.r), g = Unit(c.g), b = Unit(c.b);
  if (grey > 0) {
    // Full grey turns pure red (1, 0, 0) into 0.3 in each channel; grey at 0.5 stops halfway, at
    // (0.65, 0.15, 0.15).
    const float lum = 0.3f * r + 0.59f * g + 0.11f * b;
    r += (lum - r) * grey;
    g += (lum - g) * grey;
    b += (lum - b) * grey;
  }
  return ImGui::ColorConvertFloat4ToU32(
      ImVec4(r * shade, g * shade, b * shade, Unit(c.a) * Unit(alpha)));
}

void UiDrawContext::Quad(const Vec2 p[4], const Vec2 uv[4], void* texture, uint32_t color) const {
  Fan(p, uv, 4, texture, color);
}

void UiDrawContext::Fan(const Vec2* p, const Vec2* uv, int count, void* texture,
                        uint32_t color) const {
  if (count < 3 || (color & IM_COL32_A_MASK) == 0) return;
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  const bool textured = texture != nullptr;
  if (textured) list->PushTextureID(texture);
  list->PrimReserve((count - 2) * 3, count);
  // Read after PrimReserve, which may start a new vertex offset and reset this index.
  const ImDrawIdx base = static_cast<ImDrawIdx>(list->_VtxCurrentIdx);
  for (int i = 0; i < count; ++i) {
    const Vec2 px = ToPixels(p[i]);
    const ImVec2 t = textured ? ImVec2(uv[i].x, uv[i].y) : white;
    list->PrimWriteVtx(ImVec2(px.x, px.y), t, color);
  }
  // Four points give the triangles 0-1-2 and 0-2-3, the six indices reserved above.
  for (int i = 1; i + 1 < count; ++i) {
    list->PrimWriteIdx(base);
    list->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    list->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
  }
  if (textured) list->PopTextureID();
}

}  // namespace engine
