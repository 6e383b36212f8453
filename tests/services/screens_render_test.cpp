// The services' screens drawn offscreen: the leaderboard panel with its rows, the tester panel,
// the cloud-save screen and the FPS overlay. Set QUELMAR_SERVICES_SHOTS to a folder to keep
// the pictures.

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/devtools/MyTesters.h"
#include "game/devtools/TesterDropdown.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/scenes/LeaderboardPanel.h"
#include "game/scenes/TesterPanel.h"
#include "game/services/Brimo_GameServices.h"
#include "game/services/UUiCustomLeaderboard.h"
#include "services/ServicesFixture.h"

namespace {

// One hidden window serves the whole suite, while each test gets its own game manager, camera and
// canvas from SetUp. The window is static because opening it belongs to the suite, not to a test.
class ScreensRenderTest : public ServicesTest {
 protected:
  static void SetUpTestSuite() { windowOpen = testing_support::OpenOffscreenWindow(1280, 720); }
  static void TearDownTestSuite() { engine::Window::Close(); }
  void SetUp() override {
    // The skip returns from SetUp and keeps the test body from running, so the bodies can use gm
    // and canvas without a null check.
    if (!windowOpen) GTEST_SKIP() << "no offscreen GL surface";
    sdk::ServiceConfig::Set("native.testers", R"(["local-player"])");
    gm = MakeGameManager();
    RunUntil([] { return GameServicesOf()->IsSignedIn(); }, 2);
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    canvas = engine::ui::Canvas("MenuCanvas");
  }
  /// Draws a few frames and checks the centre of the picture is not empty.
  void Shoot(const std::string& name) {
    RunFrames(3);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(engine->Service<engine::Renderer>().ReadFrame(rgba, w, h));
    // Four bytes per pixel, rows one after another: in a 1280 by 720 frame the centre is (360 *
    // 1280 + 640) * 4 = 1845760. Widening h / 2 first makes the whole product a size_t.
    const uint8_t* centre = &rgba[(size_t(h / 2) * w + w / 2) * 4];
    // Alpha is left out, so an opaque black centre still fails. The check is not fatal, which lets
    // the picture be written for a failing screen too.
    EXPECT_GT(int(centre[0]) + centre[1] + centre[2], 30) << name;
    if (const char* dir = std::getenv("QUELMAR_SERVICES_SHOTS"))
      engine->Service<engine::Renderer>().Screenshot(std::string(dir) + "/" + name + ".png");
  }
  static bool windowOpen;
  GameManager* gm = nullptr;
  engine::GameObject* canvas = nullptr;
};
bool ScreensRenderTest::windowOpen = false;

TEST_F(ScreensRenderTest, LeaderboardPanelWithItsRows) {
  gm->obscuredPrefsRef->SetRecordScore(48250);
  gm->obscuredPrefsRef->SetRecordMeters(3120);
  auto* board = scenes::BuildLeaderboardPanel(canvas);
  board->gameObject().SetActive(true);
  RunUntil([&] { return board->imagesCounter > 0; }, 3);
  Shoot("leaderboard_score");
  board->OnClickOnLeaders(1);
  // The counter may still be above zero from the score tab; without the reset the next wait could
  // end at once, before the distance rows have their images.
  board->imagesCounter = 0;
  RunUntil([&] { return board->imagesCounter > 0; }, 3);
  EXPECT_EQ(board->array_textsLeaderScores[0]->text, "3,120m");
  Shoot("leaderboard_distance");
}

TEST_F(ScreensRenderTest, TesterPanelTabs) {
  MyTesters* t = scenes::BuildTesterPanel(canvas);
  t->OnClickTesters();
  Shoot("testers_zones");
  t->SwitchTestersMenuTo(1);
  t->normalModeDd->SetValue(1);
  Shoot("testers_levels");
  t->SwitchTestersMenuTo(3);
  RunFrames(2);
  Shoot("testers_cloud");
}

TEST_F(ScreensRenderTest, CloudSaveScreenAndFpsOverlay) {
  gm->obscuredPrefsRef->SetTheCs(2450);
  gm->obscuredPrefsRef->SetTheAs(35);
  gm->panelCloudSave->SetActive(true);
  gm->ShowFps(true);
  RunSeconds(1.5);
  Shoot("cloud_save");
}

}  // namespace
