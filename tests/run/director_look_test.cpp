// The gameplay scene drawn offscreen in the middle of a normal level: the track and the runner
// below the horizon, the run display's score at the top. Set QUELMAR_RUN_SHOT=file.png to keep
// the frame for a look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/GameManager.h"
#include "game/run/UGameplayManager.h"
#include "game/run/UPlayerController.h"
#include "game/scenes/GameManagerTemplate.h"
#include "game/scenes/GameplayScene.h"
#include "support/TestEngine.h"

namespace {

using engine::Vec4;

constexpr int kWidth = 640, kHeight = 360;

struct Frame {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  // Mean colour of a box; y counts up from the bottom row.
  Vec4 Mean(int x0, int y0, int x1, int y1) const {
    Vec4 sum(0);
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++n) {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        sum += Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
      }
    return n ? sum / float(n) : Vec4(0);
  }
  // Share of the box's pixels brighter than `level` on every channel.
  float BrightShare(int x0, int y0, int x1, int y1, float level) const {
    int bright = 0, n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++n) {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        bright += p[0] > level * 255 && p[1] > level * 255 && p[2] > level * 255;
      }
    return n ? bright / float(n) : 0;
  }
};

class RunLookTest : public testing_support::EngineTest {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(testing_support::OpenOffscreenWindow(kWidth, kHeight));
  }
  static void TearDownTestSuite() { engine::Window::Close(); }
};

TEST_F(RunLookTest, NormalLevelShowsTrackRunnerAndScore) {
  std::string error;
  ASSERT_TRUE(CatalogueAssets::LoadMain(error)) << error;
  RegisterGameplayScene();
  auto* gm = engine::Instantiate(scenes::GameManagerPrefab())->GetComponent<GameManager>();
  gm->isTesting = true;
  gm->gameplayMode = GameplayMode::ForceNormal;
  testing_support::MarkTutorialsSeen();
  engine->LoadSceneNow(kGameplayScene);
  auto& renderer = engine->Service<engine::Renderer>();
  renderer.onOverlay.AddListener(
      [] { engine::UiSystem::Get().Draw(engine::Window::width(), engine::Window::height()); });
  RunFrames(2);
  auto* d = engine::FindObjectOfType<u_gameplay_manager::UGameplayManager>(true);
  ASSERT_NE(d, nullptr);
  d->playerControllerRef->canDie = false;  // stay in the level whatever stands on the track
  RunSeconds(12);
  ASSERT_EQ(d->auto_currentLevelType, "normal");
  ASSERT_TRUE(d->balizaRef != nullptr);

  Frame f;
  ASSERT_TRUE(renderer.ReadFrame(f.rgba, f.width, f.height));
  if (const char* keep = std::getenv("QUELMAR_RUN_SHOT")) renderer.Screenshot(keep);
  ASSERT_EQ(f.width, kWidth);

  // The lower middle (the track under the runner) is not the sky of the upper corners.
  const Vec4 sky = f.Mean(0, kHeight - 60, 80, kHeight - 20);
  const Vec4 track = f.Mean(kWidth / 2 - 60, 20, kWidth / 2 + 60, 90);
  EXPECT_GT(std::abs(sky.x - track.x) + std::abs(sky.y - track.y) + std::abs(sky.z - track.z),
            0.15f);
  // The score at the top centre: white glyphs.
  EXPECT_GT(f.BrightShare(kWidth / 2 - 80, kHeight - 40, kWidth / 2 + 80, kHeight - 6, 0.9f),
            0.02f);
}

}  // namespace
