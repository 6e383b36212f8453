#include "engine/ui/Image.h"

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
  const Vec2 f[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Vec2 p[4], uv[4];
  for (int i = 0; i < 4; ++i) {
    p[i] = Lerp(ctx.rect, f[i]);
    uv[i] = SpriteUv(sprite.get(), f[i]);
  }
  ctx.Quad(p, uv, tex, col);
}

void Image::PopulateHorizontal(UiDrawContext& ctx, void* tex, uint32_t col) const {
  const bool fromRight = fillOrigin == kOriginRight;
  const float a = fromRight ? 1.0f - fillAmount_ : 0.0f;
  const float b = fromRight ? 1.0f : fillAmount_;
  const Vec2 f[4] = {{a, 0}, {b, 0}, {b, 1}, {a, 1}};
  Vec2 p[4], uv[4];
  for (int i = 0; i < 4; ++i) {
    p[i] = Lerp(ctx.rect, f[i]);
    uv[i] = SpriteUv(sprite.get(), f[i]);
  }
  ctx.Quad(p, uv, tex, col);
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
