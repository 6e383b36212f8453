/*
 * Checks the loading screen between two scenes: its minimum time, progress text, bar, tips and
 * behaviour without a target. The fixture registers a target scene and a loading scene whose
 * callbacks write what is displayed into a record. LoadTarget clears that record, starts a load
 * and steps frames until the target is active. The tests then inspect the recorded sequence, as
 * the loading screen itself is gone by that time.
 */
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/foundation/LoadingSceneManager.h"

namespace {

// What the loading screen showed, frame by frame, and which tip was on.
struct Shown {
  std::vector<std::string> texts;
  std::vector<float> fills;
  // Stays at -1 if the text never reaches 100%, so the opacity check cannot pass by accident.
  float opacityAtFull = -1;
  int tipOn = -1;
  float loadStart = 0;
};
Shown* shown = nullptr;

class LoadingScene : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    // The tip counter and the target name are static and outlive a test, so they are cleared to
    // keep one test from shifting the next.
    LoadingSceneManager::TipsCounter() = 0;
    LoadingSceneManager::sceneToLoad.clear();
    shown = &record;
    engine::SceneManager::Register(
        "Target", [](engine::Scene&) { engine::GameObject::Create("TargetRoot"); });
    engine::SceneManager::Register(LoadingSceneManager::kLoadingScene, [this](engine::Scene&) {
      auto* root = engine::GameObject::Create("Loading");
      auto* m = root->AddComponent<LoadingSceneManager>();
      // tipCount is read each time the loading scene is built, so a test can change it between two
      // loads.
      for (int i = 0; i < tipCount; ++i)
        m->tips.push_back(
            engine::GameObject::Create("Tip" + std::to_string(i), &root->transform()));
      m->loadingText = [m](const std::string& t) {
        shown->texts.push_back(t);
        if (t == "100%") shown->opacityAtFull = m->auto_opacity;
        shown->loadStart = m->loadStartTime;
        for (size_t i = 0; i < m->tips.size(); ++i)
          if (m->tips[i]->activeSelf()) shown->tipOn = int(i);
      };
      m->loadingBarFill = [](float f) { shown->fills.push_back(f); };
    });
  }
  // Runs a whole load; returns the game time from the background load to the switch.
  float LoadTarget() {
    // Cleared in place: shown keeps pointing at this same member, so the callbacks need no new
    // pointer.
    record = Shown{};
    LoadingSceneManager::LoadScene("Target");
    // At 60 frames per second, 2000 frames are about 33 seconds. A load that never switches ends
    // with -1 instead of hanging the test.
    for (int frame = 0; frame < 2000; ++frame) {
      e->Tick(1.0 / 60);
      if (engine::SceneManager::activeScene().name() == "Target")
        return engine::Time::time() - record.loadStart;
    }
    return -1;
  }
  int tipCount = 3;
  Shown record;
};

TEST_F(LoadingScene, InstantLoadStillShowsTwoSecondsAndEndsFull) {
  const float shownFor = LoadTarget();
  EXPECT_GE(shownFor, 2.0f);
  EXPECT_LT(shownFor, 2.0f + 0.5f + 0.2f);  // the fade-out and a frame or two
  ASSERT_FALSE(record.texts.empty());
  EXPECT_EQ(record.texts.front(), "0%");
  EXPECT_EQ(record.texts.back(), "100%");
  EXPECT_FLOAT_EQ(record.opacityAtFull, 1.0f);
  int last = -1;
  for (const auto& t : record.texts) {
    // Parsing stops at the percent sign, so "45%" reads as 45. The sequence may repeat a number
    // but must not go back.
    const int percent = std::stoi(t);
    EXPECT_GE(percent, last) << t;
    last = percent;
  }
  // The bar rises at most 1.5 per second.
  for (size_t i = 1; i + 1 < record.fills.size(); ++i)
    EXPECT_LE(record.fills[i] - record.fills[i - 1], 1.5f / 60 + 1e-4f);
}

TEST_F(LoadingScene, TipsComeInTurnOnePerLoad) {
  std::vector<int> tipsShown;
  for (int i = 0; i < 5; ++i) {
    ASSERT_GT(LoadTarget(), 0);
    tipsShown.push_back(record.tipOn);
  }
  // Five loads over three tips wrap around after the third. The counter has to survive the loading
  // scene, which is rebuilt for each load.
  EXPECT_EQ(tipsShown, (std::vector<int>{0, 1, 2, 0, 1}));
  tipCount = 1;
  tipsShown.clear();
  for (int i = 0; i < 3; ++i) {
    ASSERT_GT(LoadTarget(), 0);
    tipsShown.push_back(record.tipOn);
  }
  EXPECT_EQ(tipsShown, (std::vector<int>{0, 0, 0}));
}

TEST_F(LoadingScene, NoTargetLeavesTheScreenUpAndLogs) {
  LoadingSceneManager::LoadScene("");
  // Four seconds is well past the two-second minimum, so the screen is staying up for lack of a
  // target and not because it is still waiting.
  e->RunSeconds(4);
  EXPECT_EQ(engine::SceneManager::activeScene().name(), LoadingSceneManager::kLoadingScene);
  EXPECT_TRUE(engine::Log::Contains(
      "LoadingSceneManager: No target scene specified. Use LoadScene(sceneName)."));
  EXPECT_EQ(record.texts, (std::vector<std::string>{"0%"}));
}

}  // namespace
