#pragma once
// Offscreen rendering for tests: a small window on SDL's offscreen driver, a fresh engine per
// test, and pixel statistics over the drawn frame.

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "support/TestEngine.h"

namespace render_test {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // bottom row first
  engine::Color At(int x, int y) const;
  /// Mean colour over [x0, x1) x [y0, y1).
  engine::Color Mean(int x0, int y0, int x1, int y1) const;
  engine::Color Mean() const { return Mean(0, 0, width, height); }
  /// Centre of the pixels that differ from `background` by more than a little; false if none.
  bool Centroid(const engine::Color& background, engine::Vec2& out) const;
};

float Distance(const engine::Color& a, const engine::Color& b);

class RenderTest : public testing_support::EngineTest {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  /// A camera at `position` looking along +z, clearing to black.
  engine::Camera* MakeCamera(const engine::Vec3& position = engine::Vec3(0));
  /// Runs one frame and reads it back.
  Image Frame();
};

}  // namespace render_test
