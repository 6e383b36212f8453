#pragma once
// Colours as four floats (linear, 0..1), the way materials and lights store them.

#include "engine/core/Math.h"

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  /// Builds a colour from a vector (x r, y g, z b, w a).
  static Color FromVec(const Vec4& v) { return Color(v.x, v.y, v.z, v.w); }
  /// Builds an opaque colour from 0..255 channels.
  static Color FromBytes(int r, int g, int b, int a = 255) {
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
  }
  Vec4 vec() const { return Vec4(r, g, b, a); }
  bool operator==(const Color&) const = default;
  Color operator*(const Color& o) const { return Color(r * o.r, g * o.g, b * o.b, a * o.a); }
  Color operator*(float s) const { return Color(r * s, g * s, b * s, a * s); }
  /// Returns the colour between a and b at t (unclamped).
  static Color Lerp(const Color& a, const Color& b, float t) {
    return FromVec(a.vec() + (b.vec() - a.vec()) * t);
  }

  static constexpr Color White() { return Color(1, 1, 1, 1); }
  static constexpr Color Black() { return Color(0, 0, 0, 1); }
  static constexpr Color Clear() { return Color(0, 0, 0, 0); }
  static constexpr Color Gray() { return Color(0.5f, 0.5f, 0.5f, 1); }
};

}  // namespace engine
