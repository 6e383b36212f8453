#pragma once
// RGBA8 textures made in code: solid colours, gradients, stripes, value noise, checkers.
// Row 0 is the bottom of the image (uv v = 0).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

class Texture {
 public:
  enum class Wrap { Repeat, Clamp };
  enum class Filter { Linear, Point };

  Texture(int width, int height);
  /// Makes a texture of one colour.
  static std::shared_ptr<Texture> Solid(const Color& c);
  /// Makes a two-colour ramp, bottom to top (vertical) or left to right.
  static std::shared_ptr<Texture> Gradient(int w, int h, const Color& from, const Color& to,
                                           bool vertical = true);
  /// Makes `count` bands alternating a and b, across u (vertical bands) or across v.
  static std::shared_ptr<Texture> Stripes(int w, int h, const Color& a, const Color& b, int count,
                                          bool vertical = true);
  /// Makes smooth value noise between a and b; `cells` noise cells across; same seed, same image.
  static std::shared_ptr<Texture> Noise(int w, int h, const Color& a, const Color& b, int cells,
                                        uint32_t seed);
  static std::shared_ptr<Texture> Checker(int w, int h, const Color& a, const Color& b, int cells);
  /// Makes a white disc fading to clear at the rim (particles, soft sprites).
  static std::shared_ptr<Texture> SoftCircle(int size);

  int width() const { return width_; }
  int height() const { return height_; }
  void SetPixel(int x, int y, const Color& c);
  Color GetPixel(int x, int y) const;
  /// Returns the raw RGBA bytes, row 0 first.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Marks the pixels changed so the GPU copy is refreshed.
  void Apply() { ++version_; }
  uint64_t version() const { return version_; }
  uint64_t id() const { return id_; }

  Wrap wrap = Wrap::Repeat;
  Filter filter = Filter::Linear;

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  uint64_t id_;
};

}  // namespace engine
