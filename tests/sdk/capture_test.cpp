// What the services put on screen: shared screenshots are the renderer's last finished frame,
// and a full-screen ad covers the game's frame.

#include <array>
#include <filesystem>

#include "SdkTest.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "sdk/OverlayPresenter.h"
#include "sdk/ads/FullScreenAd.h"
#include "sdk/native/ShareSheet.h"

using namespace sdk;

// Renders real frames into a small offscreen window, shared by the whole suite, and checks them in
// two ways. One test shares a screenshot and looks for the files written to the data folder; the
// other reads back the pixel at the centre of the frame before, during and after a full-screen ad.
class CaptureTest : public SdkTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testing_support::OpenOffscreenWindow(160, 120)); }
  static void TearDownTestSuite() { engine::Window::Close(); }
};

TEST_F(CaptureTest, AShareWithAScreenshotWritesTheFrameBesideTheText) {
  engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  // Frames must be finished before the share, because the screenshot is taken from the last one.
  RunFrames(2);
  ShareSheet sheet;
  sheet.AddScreenshot();
  sheet.AddText("Check out my High Score!");
  ShareResult result = ShareResult::Unknown;
  sheet.Show([&](ShareResult r, auto) { result = r; });
  RunSeconds(1);
  EXPECT_EQ(result, ShareResult::Done);
  // The data folder is fresh for each test, so the first share is number 1.
  EXPECT_GT(std::filesystem::file_size(dataDir.File("shared/share-1/screenshot-1.png")), 0u);
  EXPECT_TRUE(std::filesystem::exists(dataDir.File("shared/share-1/text.txt")));
}

TEST_F(CaptureTest, AFullScreenAdCoversTheFrameUntilItCloses) {
  auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  cam->clearFlags = engine::CameraClear::SolidColor;
  cam->backgroundColor = engine::Color(0, 1, 0);
  auto centre = [&] {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(engine::Engine::Current().Service<engine::Renderer>().ReadFrame(rgba, w, h));
    // Four bytes per pixel, row by row: in a 160 by 120 frame the centre starts at byte (60 * 160
    // + 80) * 4 = 38720.
    const size_t i = (size_t(h / 2) * size_t(w) + size_t(w / 2)) * 4;
    return rgba.size() > i + 2 ? std::array<int, 3>{rgba[i], rgba[i + 1], rgba[i + 2]}
                               : std::array<int, 3>{-1, -1, -1};
  };
  RunFrames(1);
  EXPECT_GT(centre()[1], 200);  // the game's green
  // Keeps the loaded ad alive beyond the callback, through showing and closing.
  std::shared_ptr<InterstitialAd> ad;
  InterstitialAd::Load("unit", {}, [&](auto a, auto) { ad = a; });
  RunSeconds(1);
  ASSERT_TRUE(ad);
  ad->Show();
  RunFrames(2);
  EXPECT_LT(centre()[1], 60);  // the ad's dark panel
  OverlayPresenter::PressClose();
  RunFrames(2);
  EXPECT_GT(centre()[1], 200);
}
