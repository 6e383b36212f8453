/*
 * Caps a screen size at 720 lines while keeping its proportions, with the width either rounded to
 * a whole number or left as the exact quotient.
 */
#include "game/foundation/ResolutionMath.h"

#include <cfenv>
#include <cmath>

namespace resolution_math {

int RoundHalfEven(float value) {
  const int saved = std::fegetround();
  // nearbyint follows the current rounding mode, so the mode is set just for this call and the
  // caller's is put back.
  std::fesetround(FE_TONEAREST);
  const float r = std::nearbyint(value);
  std::fesetround(saved);
  return static_cast<int>(r);
}

engine::Vec2 CapTo720(int width, int height) {
  if (height <= 720) return {float(width), float(height)};
  const float scaled = (720.0f / float(height)) * float(width);
  return {float(RoundHalfEven(scaled)), 720.0f};
}

engine::Vec2 CapTo720Unrounded(float width, float height) {
  if (height < 720) return {width, height};
  return {width / (height / 720.0f), 720.0f};
}

}  // namespace resolution_math
