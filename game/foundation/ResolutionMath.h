#pragma once
// The 720-line cap of the screen resolution, shared by the game manager and the quality
// controllers. All of it in single precision, as the stored sizes are floats.

#include "engine/core/Math.h"

namespace resolution_math {

/// Rounds to the nearest integer, halves to the even neighbour (1480.5 -> 1480).
int RoundHalfEven(float value);
/// The game manager's cap: heights above 720 become 720, the width scaled by 720 / height
/// and rounded halves to even.
engine::Vec2 CapTo720(int width, int height);
/// The quality controllers' cap: (w, h) below 720 lines, else (w / (h / 720), 720), unrounded.
engine::Vec2 CapTo720Unrounded(float width, float height);

}  // namespace resolution_math
