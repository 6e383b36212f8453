#pragma once
// Smooth two-dimensional noise for camera sway, shakes and drifting scenery.

namespace engine {

/// Returns gradient noise at (x, y) in [0, 1]; 0.5 on whole-number points, the same value
/// for the same point on every run and machine.
float PerlinNoise(float x, float y);

}  // namespace engine
