// Sharing a screenshot takes the renderer's last finished frame.

#include <filesystem>

#include "SdkTest.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "sdk/native/ShareSheet.h"

using namespace sdk;

class CaptureTest : public SdkTest {
 protected:
  static void SetUpTestSuite() {
    engine::WindowOptions o;
    o.width = 160;
    o.height = 120;
    o.offscreen = true;
    o.vsync = false;
    ASSERT_TRUE(engine::Window::Open(o));
  }
  static void TearDownTestSuite() { engine::Window::Close(); }
};

TEST_F(CaptureTest, AShareWithAScreenshotWritesTheFrameBesideTheText) {
  engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  RunFrames(2);
  ShareSheet sheet;
  sheet.AddScreenshot();
  sheet.AddText("Check out my High Score!");
  ShareResult result = ShareResult::Unknown;
  sheet.Show([&](ShareResult r, auto) { result = r; });
  RunSeconds(1);
  EXPECT_EQ(result, ShareResult::Done);
  EXPECT_GT(std::filesystem::file_size(dataDir.File("shared/share-1/screenshot-1.png")), 0u);
  EXPECT_TRUE(std::filesystem::exists(dataDir.File("shared/share-1/text.txt")));
}
