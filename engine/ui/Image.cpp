#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Sprite.h"
#include "engine/ui/UiDraw.h"

namespace engine {
namespace {

// Texture coordinates of a point given as fractions of the rectangle (y up); pixel sprites
// store their top row first.
Vec2 SpriteUv(const Sprite* s, const Vec2& f) {
  if (s && s->bottomUp()) return f;
  return {f.x, 1.0f - f.y};
}

Vec2 Lerp(const UiRect& r, const Vec2& f) {
  return {r.x + r.width * f.x, r.y + r.height * f.y};
}

// The point of the rectangle's edge seen from its centre at an angle (degrees), as fractions.
// Angles are measured in the unit square, so a quarter of the sweep reaches each corner
// pair whatever the rectangle's shape.
Vec2 EdgeAt(float degrees) {
  const float r = glm::radians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  const float m = std::max(std::fabs(c), std::fabs(s));
  return {0.5f + 0.5f * c / m, 0.5f + 0.5f * s / m};
}

// The part of the rectangle between two corners given as fractions, with the sprite's part.
void PopulatePart(UiDrawContext& ctx, const Sprite* s, void* tex, uint32_t col, Vec2 a, Vec2 b) {
  const Vec2 f[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
  Vec2 p[4], uv[4];
  for (int i = 0; i < 4; ++i) {
    p[i] = Lerp(ctx.rect, f[i]);
    uv[i] = SpriteUv(s, f[i]);
  }
  ctx.Quad(p, uv, tex, col);
}

float PositiveMod(float v, float m) {
  const float r = std::fmod(v, m);
  return r < 0 ? r + m : r;
}

}  // namespace

void Image::SetFillAmount(float amount) {
  fillAmount_ = amount > 0 ? (amount < 1 ? amount : 1) : 0;
}

void Image::Populate(UiDrawContext& ctx) const {
  const uint32_t col = ctx.PackColor(color);
  void* tex = sprite ? sprite.get() : nullptr;
  if (type == Type::Filled) {
    if (fillAmount_ <= 0) return;
    if (fillMethod == FillMethod::Horizontal)
      PopulateHorizontal(ctx, tex, col);
    else
      PopulateRadial(ctx, tex, col);
    return;
  }
  if (outlineWidth > 0 && 2 * outlineWidth < std::min(ctx.rect.width, ctx.rect.height)) {
    PopulateOutline(ctx, tex, col);
    return;
  }
  PopulatePart(ctx, sprite.get(), tex, col, {0, 0}, {1, 1});
}

bool Image::PaintsItsRectOpaque() const {
  return type == Type::Simple && !sprite && outlineWidth <= 0 && color.w >= 1;
}

// The band along the edge: the bottom and top strips across the whole width, the left and
// right ones between them, so no pixel is painted twice.
void Image::PopulateOutline(UiDrawContext& ctx, void* tex, uint32_t col) const {
  const float bx = outlineWidth / ctx.rect.width, by = outlineWidth / ctx.rect.height;
  const Sprite* s = sprite.get();
  PopulatePart(ctx, s, tex, col, {0, 0}, {1, by});
  PopulatePart(ctx, s, tex, col, {0, 1 - by}, {1, 1});
  PopulatePart(ctx, s, tex, col, {0, by}, {bx, 1 - by});
  PopulatePart(ctx, s, tex, col, {1 - bx, by}, {1, 1 - by});
}

void Image::PopulateHorizontal(UiDrawContext& ctx, void* tex, uint32_t col) const {
  const bool fromRight = fillOrigin == kOriginRight;
  const float a = fromRight ? 1.0f - fillAmount_ : 0.0f;
  const float b = fromRight ? 1.0f : fillAmount_;
  PopulatePart(ctx, sprite.get(), tex, col, {a, 0}, {b, 1});
}

void Image::PopulateRadial(UiDrawContext& ctx, void* tex, uint32_t col) const {
  static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};  // by Origin360
  const float start = kOriginAngle[fillOrigin & 3];
  const float dir = fillClockwise ? -1.0f : 1.0f;
  const float sweep = fillAmount_ * 360.0f;
  // Sweep positions: the start, each corner passed, the end.
  std::vector<float> ts{0.0f};
  for (float t = PositiveMod(dir > 0 ? 45 - start : start - 45, 90); t < sweep; t += 90)
    if (t > 0) ts.push_back(t);
  ts.push_back(sweep);
  std::vector<Vec2> p, uv;
  p.reserve(ts.size() + 1);
  uv.reserve(ts.size() + 1);
  p.push_back(Lerp(ctx.rect, {0.5f, 0.5f}));
  uv.push_back(SpriteUv(sprite.get(), {0.5f, 0.5f}));
  for (float t : ts) {
    const Vec2 f = EdgeAt(start + dir * t);
    p.push_back(Lerp(ctx.rect, f));
    uv.push_back(SpriteUv(sprite.get(), f));
  }
  ctx.Fan(p.data(), uv.data(), int(p.size()), tex, col);
}

}  // namespace engine
