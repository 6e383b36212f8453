/*
 * Draws a texture, or the part of it that uvRect selects, over the whole widget rectangle.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/Sprite.h"
#include "engine/ui/UiDraw.h"

namespace engine {

void RawImage::Populate(UiDrawContext& ctx) const {
  const Vec2 f[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const bool flip = !(texture && texture->bottomUp());
  Vec2 p[4], uv[4];
  for (int i = 0; i < 4; ++i) {
    p[i] = {ctx.rect.x + ctx.rect.width * f[i].x, ctx.rect.y + ctx.rect.height * f[i].y};
    const Vec2 t{uvRect.x + uvRect.width * f[i].x, uvRect.y + uvRect.height * f[i].y};
    // Unless the texture is stored bottom-up, v is mirrored: 0.25 becomes 0.75.
    uv[i] = flip ? Vec2(t.x, 1.0f - t.y) : t;
  }
  ctx.Quad(p, uv, texture.get(), ctx.PackColor(color));
}

}  // namespace engine
