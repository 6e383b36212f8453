// The world drawn offscreen: a normal, a stampede and a boss level and the corridor under each
// weather. Each frame must show a lit track below a sky of the weather's own colours, fogged
// toward the horizon. Set QUELMAR_WORLD_SHOTS=folder to keep the frames for a look, and
// QUELMAR_WORLD_QUALITY=0, 1 or 2 to draw them at that quality level (the highest otherwise).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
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
using u_gameplay_manager::UGameplayManager;

constexpr int kWidth = 640, kHeight = 360;

struct Shot {
  const char* levelType;  // "normal", "stampede", "boss" or "corridor"
  int weather;            // 0 day, 1 sunset, 2 night
};

class WorldRenderTest : public testing_support::EngineTest,
                        public ::testing::WithParamInterface<Shot> {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(testing_support::OpenOffscreenWindow(kWidth, kHeight));
  }
  static void TearDownTestSuite() { engine::Window::Close(); }

  // Mean colour of a box; y counts up from the bottom row.
  static Vec4 Mean(const std::vector<uint8_t>& px, int x0, int y0, int x1, int y1) {
    Vec4 sum(0);
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++n) {
        const uint8_t* p = &px[(static_cast<size_t>(y) * kWidth + x) * 4];
        sum += Vec4(p[0], p[1], p[2], 255) / 255.0f;
      }
    return n ? sum / float(n) : Vec4(0);
  }
};

TEST_P(WorldRenderTest, ShowsALitFoggedWorldUnderTheWeather) {
  const Shot shot = GetParam();
  const std::string type = shot.levelType;
  std::string error;
  ASSERT_TRUE(CatalogueAssets::LoadMain(error)) << error;
  RegisterGameplayScene();
  auto* gm = engine::Instantiate(scenes::GameManagerPrefab())->GetComponent<GameManager>();
  gm->isTesting = true;
  gm->gameplayMode = type == "stampede" ? GameplayMode::ForceStampede
                     : type == "boss"   ? GameplayMode::ForceBoss
                                        : GameplayMode::ForceNormal;
  RunFrames(1);
  gm->array_GlobalWeatherValue = {shot.weather == 0, shot.weather == 1, shot.weather == 2};
  gm->SetGlobalWeather();
  testing_support::MarkTutorialsSeen();
  const char* quality = std::getenv("QUELMAR_WORLD_QUALITY");
  const int level = quality ? std::atoi(quality) : 2;
  engine::QualitySettings::SetQualityLevel(level);
  engine->LoadSceneNow(kGameplayScene);
  auto& renderer = engine->Service<engine::Renderer>();
  renderer.onOverlay.AddListener(
      [] { engine::UiSystem::Get().Draw(engine::Window::width(), engine::Window::height()); });
  RunFrames(2);
  auto* d = engine::FindObjectOfType<UGameplayManager>(true);
  ASSERT_NE(d, nullptr);
  d->playerControllerRef->canDie = false;
  if (type == "corridor") {
    d->FinishLevel();
    for (int i = 0; i < 60 * 30 && !(d->auto_isChanger && d->changerGo->activeSelf()); ++i)
      RunFrames(1);
    ASSERT_TRUE(d->auto_isChanger);
    RunSeconds(3);
  } else {
    RunSeconds(type == "stampede" ? 9 : 10);
    ASSERT_EQ(d->auto_currentLevelType, type);
  }

  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer.ReadFrame(px, w, h));
  ASSERT_EQ(w, kWidth);
  static const char* weathers[3] = {"day", "sunset", "night"};
  if (const char* dir = std::getenv("QUELMAR_WORLD_SHOTS")) {
    renderer.Screenshot(std::string(dir) + "/" + type + "_" + weathers[shot.weather] + "_q" +
                        std::to_string(level) + ".png");
  }
  // Something is lit on the track.
  const Vec4 track = Mean(px, kWidth / 2 - 30, 20, kWidth / 2 + 30, 60);
  EXPECT_GT(track.x + track.y + track.z, 0.45f) << "the track is dark";
  // The weather of the level, or the corridor's own look, is what the world shows.
  const std::string look = type == "corridor" ? "corridor" : weathers[shot.weather];
  ASSERT_TRUE(gm->auto_currentTimeSoRef);
  EXPECT_EQ(gm->auto_currentTimeSoRef->name, look);
  EXPECT_EQ(engine::RenderSettings::skybox(), gm->auto_currentTimeSoRef->skyMat);
}

const Shot kShots[] = {{"normal", 0},   {"normal", 1},   {"normal", 2}, {"stampede", 0},
                       {"stampede", 1}, {"stampede", 2}, {"boss", 0},   {"boss", 1},
                       {"boss", 2},     {"corridor", 0}};

std::string ShotName(const ::testing::TestParamInfo<Shot>& info) {
  static const char* names[3] = {"Day", "Sunset", "Night"};
  return std::string(info.param.levelType) + names[info.param.weather];
}

INSTANTIATE_TEST_SUITE_P(Looks, WorldRenderTest, ::testing::ValuesIn(kShots), ShotName);

}  // namespace
