// The demo scene drawn offscreen at the window's default aspect: sky above, a lit track below,
// fog toward the horizon, the track bending away. Set QUELMAR_DEMO_SHOT=file.png to keep the
// frame for a look.

#include <gtest/gtest.h>

#include "support/TestEngine.h"

#include <cstdlib>

#include "RenderFixture.h"
#include "app/demo/DemoScene.h"
#include "engine/core/Scene.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace render_test {
namespace {

using namespace engine;

class DemoTest : public testing_support::EngineTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testing_support::OpenOffscreenWindow(640, 360)); }
  static void TearDownTestSuite() { Window::Close(); }
};

TEST_F(DemoTest, ShowsSkyFogLightAndBend) {
  app::RegisterDemoScene();
  engine->LoadSceneNow("Demo");
  engine->RunFrames(3);
  Image img;
  ASSERT_TRUE(engine->Service<Renderer>().ReadFrame(img.rgba, img.width, img.height));
  if (const char* keep = std::getenv("QUELMAR_DEMO_SHOT"))
    engine->Service<Renderer>().Screenshot(keep);
  EXPECT_LT(engine->Service<Renderer>().stats().drawCalls, 30);

  // Top rows: sky, bluer than it is red.
  const Color top = img.Mean(0, 340, 640, 360);
  EXPECT_GT(top.b, top.r + 0.1f);
  // Near ground: lit green track, far from the fog colour.
  const Color fog = RenderSettings::fogColor();
  const Color near = img.Mean(200, 10, 440, 40);
  EXPECT_GT(Distance(near, fog), 0.3f);
  EXPECT_GT(near.g, near.b);
  // The track's far end is drawn in fog, and bent: it meets the horizon below the place where
  // a flat track would, so the rows just under that line show sky or fog, not ground.
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  const Vec3 farFlat = cam->WorldToScreenPoint(Vec3(0, 0, 200));
  const Color farColour = img.Mean(300, int(farFlat.y) - 6, 340, int(farFlat.y) - 2);
  EXPECT_LT(Distance(farColour, fog), Distance(near, fog));
}

}  // namespace
}  // namespace render_test
