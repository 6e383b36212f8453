/*
 * Implements the pixel statistics and the shared window behind the image tests. The window opens
 * once per suite and is closed after its last test; within a test, a camera is made first and
 * Frame then draws and reads back the pixels.
 */
#include "RenderFixture.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace render_test {

using namespace engine;

Color Image::At(int x, int y) const {
  // Four bytes per pixel, row after row: in a 160-wide image, pixel (3, 2) starts at byte (2 * 160
  // + 3) * 4 = 1292.
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

Color Image::Mean(int x0, int y0, int x1, int y1) const {
  Vec4 sum(0);
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++n)
      sum += At(x, y).vec();
  // An empty rectangle gives a clear colour instead of dividing by zero.
  return n ? Color::FromVec(sum / float(n)) : Color::Clear();
}

bool Image::Centroid(const Color& background, Vec2& out) const {
  Vec2 sum(0);
  int n = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (Distance(At(x, y), background) > 0.1f) {
        // Adds half a pixel so that the result refers to pixel centres.
        sum += Vec2(x + 0.5f, y + 0.5f);
        ++n;
      }
  if (!n) return false;
  out = sum / float(n);
  return true;
}

// Sums the differences of red, green and blue; alpha is ignored.
float Distance(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

void RenderTest::SetUpTestSuite() {
  WindowOptions o;
  o.width = kWidth;
  o.height = kHeight;
  o.offscreen = true;
  o.vsync = false;
  o.resizable = false;
  ASSERT_TRUE(Window::Open(o));
}

void RenderTest::TearDownTestSuite() {
  Window::Close();
}

Camera* RenderTest::MakeCamera(const Vec3& position) {
  GameObject* o = GameObject::Create("Camera");
  o->transform().SetPosition(position);
  auto* cam = o->AddComponent<Camera>();
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = Color::Black();
  return cam;
}

Image RenderTest::Frame() {
  engine->RunFrames(1);
  Image img;
  EXPECT_TRUE(engine->Service<Renderer>().ReadFrame(img.rgba, img.width, img.height));
  return img;
}

}  // namespace render_test
