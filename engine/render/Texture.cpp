/*
 * Holds an image as four bytes per pixel and fills new ones from simple formulas. Each factory
 * works out a colour per pixel and stores it through SetPixel, then returns a texture with its own
 * id, some with a changed filter or wrap mode. SetPixel leaves the version alone, so pixels edited
 * later need a call to Apply before the GPU copy is refreshed.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

std::atomic<uint64_t> nextTextureId{1};

uint8_t ToByte(float v) {
  // Adding a half rounds to the nearest byte: 0.5 becomes 127.5, then 128.
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A hash of a lattice point, 0..1; the noise does not touch the game's generator.
float Lattice(int x, int y, uint32_t seed) {
  // Unsigned arithmetic wraps on overflow by definition, so the same point and seed repeat the
  // same value.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / float(0xFFFFFF);
}

float Smooth(float t) {
  return t * t * (3 - 2 * t);
}

}  // namespace

// Sizes below 1 become 1, so there is always a pixel to clamp to and no division by zero size. The
// pixels start opaque white.
Texture::Texture(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 255),
      id_(nextTextureId++) {}

void Texture::SetPixel(int x, int y, const Color& c) {
  // Writes outside the image are dropped, whereas GetPixel answers with the nearest edge pixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

std::shared_ptr<Texture> Texture::Solid(const Color& c) {
  auto t = std::make_shared<Texture>(1, 1);
  t->SetPixel(0, 0, c);
  return t;
}

std::shared_ptr<Texture> Texture::Gradient(int w, int h, const Color& from, const Color& to,
                                           bool vertical) {
  auto t = std::make_shared<Texture>(w, h);
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      // Dividing by size - 1 makes the last row or column exactly `to`: with height 5, row 2 gives
      // 0.5. A single row or column stays at `from`.
      float s = vertical ? (t->height() > 1 ? y / float(t->height() - 1) : 0)
                         : (t->width() > 1 ? x / float(t->width() - 1) : 0);
      t->SetPixel(x, y, Color::Lerp(from, to, s));
    }
  return t;
}

std::shared_ptr<Texture> Texture::Stripes(int w, int h, const Color& a, const Color& b, int count,
                                          bool vertical) {
  auto t = std::make_shared<Texture>(w, h);
  count = std::max(1, count);
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      // Integer division spreads uneven widths: 10 pixels in 4 bands come out 3, 2, 3 and 2 wide.
      int band = vertical ? x * count / t->width() : y * count / t->height();
      t->SetPixel(x, y, band % 2 == 0 ? a : b);
    }
  t->filter = Filter::Point;
  return t;
}

std::shared_ptr<Texture> Texture::Noise(int w, int h, const Color& a, const Color& b, int cells,
                                        uint32_t seed) {
  auto t = std::make_shared<Texture>(w, h);
  cells = std::max(1, cells);
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      // Wraps at `cells`, so the texture tiles.
      float fx = x * cells / float(t->width()), fy = y * cells / float(t->height());
      int x0 = int(fx), y0 = int(fy);
      float tx = Smooth(fx - x0), ty = Smooth(fy - y0);
      // With 4 cells, the far corner of cell 3 is point 4, which wraps to 0 and so matches the
      // opposite edge.
      auto at = [&](int i, int j) { return Lattice(i % cells, j % cells, seed); };
      float v0 = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
      float v1 = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
      t->SetPixel(x, y, Color::Lerp(a, b, v0 + (v1 - v0) * ty));
    }
  return t;
}

std::shared_ptr<Texture> Texture::Checker(int w, int h, const Color& a, const Color& b, int cells) {
  auto t = std::make_shared<Texture>(w, h);
  cells = std::max(1, cells);
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      int cx = x * cells / t->width(), cy = y * cells / t->height();
      t->SetPixel(x, y, (cx + cy) % 2 == 0 ? a : b);
    }
  t->filter = Filter::Point;
  return t;
}

std::shared_ptr<Texture> Texture::SoftCircle(int size) {
  auto t = std::make_shared<Texture>(size, size);
  const float c = (t->width() - 1) * 0.5f;
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      // Distance from the centre, 1 at the middle of each side; corners exceed 1 and clamp to
      // clear. For size 1 the centre is 0, and the 0.5 floor prevents 0/0.
      float d = std::hypot(x - c, y - c) / std::max(c, 0.5f);
      float alpha = std::clamp(1.0f - d, 0.0f, 1.0f);
      t->SetPixel(x, y, Color(1, 1, 1, alpha * alpha * (3 - 2 * alpha)));
    }
  t->wrap = Wrap::Clamp;
  return t;
}

}  // namespace engine
