/*
 * Checks how scenes are switched: at the end of a frame, in the background with a held activation,
 * or not at all for an unknown name. The fixture registers builders for scenes A and B whose
 * recorders write to one shared log, so the order of the switch can be read from it.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
struct SceneFixture : EngineTest {
  // log is a member here and would be gone before the base class lets go of the engine, so the
  // engine is ended first.
  ~SceneFixture() override { engine.reset(); }  // components log into `log` until then
  TestLog log;
  SceneFixture() {
    SceneManager::Register("A", [this](Scene&) {
      GameObject::Create("InA")->AddComponent<Recorder>(&log, "a")->quiet = true;
    });
    SceneManager::Register("B", [this](Scene&) {
      GameObject::Create("InB")->AddComponent<Recorder>(&log, "b")->quiet = true;
    });
  }
};
}  // namespace

using SceneTest = SceneFixture;

TEST_F(SceneTest, LoadReplacesEverythingAtTheEndOfTheFrameButThePersistentScene) {
  engine->LoadSceneNow("A");
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<Recorder>(&log, "k")->quiet = true;
  KeepAcrossScenes(keeper);
  RunFrames(1);
  // Drops the records of the setup, leaving only those of the switch.
  log.Clear();
  SceneManager::LoadScene("B");
  EXPECT_EQ(SceneManager::activeScene().name(), "A");  // not yet
  RunFrames(1);
  EXPECT_EQ(SceneManager::activeScene().name(), "B");
  // The old scene is torn down completely before the new one wakes, and no k entry appears: the
  // kept object is not even disabled.
  EXPECT_EQ(log.Joined(), "a.disable a.destroy b.wake b.enable");
  EXPECT_NE(engine->persistentScene().FindRoot("Keeper"), nullptr);
  EXPECT_EQ(SceneManager::activeScene().FindRoot("InA"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  engine->LoadSceneNow("A");
  auto op = SceneManager::LoadSceneAsync("B");
  // Set before any frame runs, or the load could finish unheld.
  op->allowSceneActivation = false;
  RunFrames(5);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(SceneManager::activeScene().name(), "A");
  op->allowSceneActivation = true;
  RunFrames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(SceneManager::activeScene().name(), "B");
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndNothingChanges) {
  engine->LoadSceneNow("A");
  Log::SetQuiet(true);
  SceneManager::LoadScene("Nope");
  RunFrames(1);
  Log::SetQuiet(false);
  EXPECT_EQ(SceneManager::activeScene().name(), "A");
  EXPECT_TRUE(Log::Contains("Nope"));
}

TEST_F(SceneTest, UnloadUnusedAssetsCompletesOnTheNextFrame) {
  auto op = SceneManager::UnloadUnusedAssets();
  EXPECT_FALSE(op->isDone);
  RunFrames(1);
  EXPECT_TRUE(op->isDone);
}
