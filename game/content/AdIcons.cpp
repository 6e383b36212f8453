/*
 * Draws icons by testing sample points against a shape function instead of loading images. Each
 * icon function passes its shape to Draw, which turns the share of points inside into a pixel's
 * alpha. Every call samples the shape again.
 */
#include "game/content/AdIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/Sprite.h"

namespace content {
namespace {

constexpr int kSize = 64;

// Draws a shape given as "inside" over normalised coordinates (-1..1, y up), with 4x4
// supersampling for soft edges.
std::shared_ptr<engine::Sprite> Draw(const char* name,
                                     const std::function<bool(float, float)>& in) {
  std::vector<uint8_t> rgba(kSize * kSize * 4, 255);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const float u = ((x + (sx + 0.5f) / 4) / kSize) * 2 - 1;
          const float v = 1 - ((y + (sy + 0.5f) / 4) / kSize) * 2;
          hits += in(u, v) ? 1 : 0;
        }
      // Only alpha is written, so colour stays white: 8 hits of 16 give 127, all 16 give 255.
      rgba[(y * kSize + x) * 4 + 3] = uint8_t(hits * 255 / 16);
    }
  return engine::Sprite::FromPixels(name, kSize, kSize, std::move(rgba));
}

}  // namespace

std::shared_ptr<engine::Sprite> HeartIcon() {
  return Draw("HeartIcon", [](float u, float v) {
    // Factors above 1 shrink the curve; adding 0.2 moves it down.
    const float x = u * 1.2f, y = v * 1.25f + 0.2f;
    const float a = x * x + y * y - 1;
    return a * a * a - x * x * y * y * y <= 0;
  });
}

std::shared_ptr<engine::Sprite> PlayIcon() {
  return Draw("PlayIcon", [](float u, float v) {
    return u > -0.55f && u < 0.75f && std::abs(v) < (0.75f - u) * 0.62f;
  });
}

std::shared_ptr<engine::Sprite> GemIcon() {
  return Draw("GemIcon", [](float u, float v) {
    if (v > 0.35f || v < -0.85f) return false;
    // Half the width is 0.85 at v = 0.05, where both parts meet, and 0.49 at the flat top; the
    // lower part ends in a point.
    if (v >= 0.05f) return std::abs(u) < 0.85f - (v - 0.05f) * 1.2f;
    return std::abs(u) < 0.85f * (v + 0.85f) / 0.9f;
  });
}

}  // namespace content
