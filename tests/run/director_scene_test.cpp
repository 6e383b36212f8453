// The gameplay scene as built: the director's wiring through a whole segment cycle, the game
// over that banks the run, the state dump, and what a restart must not inherit.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/run/Baliza.h"
#include "game/run/FastSwipeController.h"
#include "game/run/UGameplayManager.h"
#include "game/run/UPlayerController.h"
#include "game/scenes/GameplayScene.h"
#include "game/screens/UUiInGame.h"
#include "game/screens/UiDashFiller.h"
#include "game/world/myEnvironmentColors.h"
#include "sdk/ServiceConfig.h"
#include "support/TestEngine.h"

namespace {

using u_gameplay_manager::UGameplayManager;

class GameplaySceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(CatalogueAssets::LoadMain(error)) << error;
    RegisterGameplayScene();
    // No ad ever fills here: the death goes straight to the game over, and no start offer
    // waits. The ad paths have their own tests.
    sdk::ServiceConfig::Set("ads.fill", false);
    testing_support::MarkTutorialsSeen();
    engine->LoadSceneNow(kGameplayScene);
    RunFrames(2);
    d = engine::FindObjectOfType<UGameplayManager>(true);
    ASSERT_NE(d, nullptr);
  }
  // Runs until the predicate holds or `seconds` have passed; returns whether it held.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < seconds * 60; ++i) {
      if (done()) return true;
      if (immortal && d->playerControllerRef) d->playerControllerRef->canDie = false;
      RunFrames(1);
    }
    return done();
  }
  using Box = std::pair<engine::Vec2, engine::Vec2>;  ///< screen corners
  // The screen rectangle of a widget of the scene, by its path.
  Box ScreenBox(const std::string& path) {
    engine::GameObject* o = engine->activeScene().FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return Box{};
    auto* rt = o->GetComponent<engine::RectTransform>();
    const engine::Vec2 a = rt->LocalToScreen(rt->rect().min());
    const engine::Vec2 b = rt->LocalToScreen(rt->rect().max());
    return Box{glm::min(a, b), glm::max(a, b)};
  }
  UGameplayManager* d = nullptr;
  bool immortal = false;  ///< The herd and the obstacles do not stop the runner.
};

// The run display's counts and the top-right group never lie over one another (on a portrait
// window the player level once stood over the coin count), and the game-over screen's two
// panels fit in the window (its buttons were cut off in portrait).
TEST_F(GameplaySceneTest, TheRunDisplayAndTheGameOverFitEveryWindowShape) {
  const std::vector<std::string> hud = {"Coins", "Ambars", "MultiplierLabel", "Multiplier", "Life0",
                                        "Life1", "Life2",  "Avatar",          "Pause"};
  const struct {
    int width, height;
  } shapes[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {720, 1280}};
  engine::GameObject* final = engine->activeScene().FindRoot("CanvasFinal");
  ASSERT_NE(final, nullptr);
  for (const auto& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    engine::Screen::SetResolution(shape.width, shape.height, false);
    engine::UiSystem::Get().Layout();
    std::vector<Box> boxes;
    for (const std::string& name : hud) {
      boxes.push_back(ScreenBox("CanvasGameplay/Hud/" + name));
      EXPECT_GE(boxes.back().first.x, 0) << name;
      EXPECT_LE(boxes.back().second.x, shape.width) << name;
    }
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const bool apart = boxes[i].second.x <= boxes[j].first.x + 0.5f ||
                           boxes[j].second.x <= boxes[i].first.x + 0.5f ||
                           boxes[i].second.y <= boxes[j].first.y + 0.5f ||
                           boxes[j].second.y <= boxes[i].first.y + 0.5f;
        EXPECT_TRUE(apart) << hud[i] << " over " << hud[j];
      }
    final->SetActive(true);
    engine::UiSystem::Get().Layout();
    for (const char* panel : {"PanelScores", "PanelLeader"}) {
      const Box box = ScreenBox(std::string("CanvasFinal/GameOver/") + panel);
      EXPECT_GE(box.first.x, -0.5f) << panel;
      EXPECT_LE(box.second.x, shape.width + 0.5f) << panel;
      EXPECT_GE(box.first.y, -0.5f) << panel;
      EXPECT_LE(box.second.y, shape.height + 0.5f) << panel;
    }
    final->SetActive(false);
  }
}

// The sun and the moon show in the sky's gaps beside the run's display on every window shape:
// placed in the world, the moon once lay under the player level on a narrow window.
TEST_F(GameplaySceneTest, TheSunAndMoonStayClearOfTheRunDisplay) {
  auto apart = [](const Box& a, const Box& b) {
    return a.second.x <= b.first.x || b.second.x <= a.first.x || a.second.y <= b.first.y ||
           b.second.y <= a.first.y;
  };
  myEnvironmentColors* look = engine::FindObjectOfType<myEnvironmentColors>(true);
  ASSERT_NE(look, nullptr);
  ASSERT_TRUE(look->bgSun && look->bgMoon);
  look->bgSun->SetActive(true);
  look->bgMoon->SetActive(true);
  const std::vector<std::string> display = {
      "CanvasGameplay/Hud/Score",        "CanvasGameplay/Hud/Coins",
      "CanvasGameplay/Hud/CoinIcon",     "CanvasGameplay/Hud/Ambars",
      "CanvasGameplay/Hud/AmbarIcon",    "CanvasGameplay/Hud/MultiplierLabel",
      "CanvasGameplay/Hud/Multiplier",   "CanvasGameplay/Hud/Life0",
      "CanvasGameplay/Hud/Life1",        "CanvasGameplay/Hud/Life2",
      "CanvasGameplay/Hud/Avatar",       "CanvasGameplay/Hud/Pause",
      "CanvasGameplay/TopPanel/PathBack"};
  for (const auto& [width, height] :
       {std::pair{1280, 720}, {1024, 768}, {2560, 1080}, {720, 1280}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    engine::Screen::SetResolution(width, height, false);
    engine::UiSystem::Get().Layout();
    RunFrames(1);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (engine::GameObject* body : {look->bgSun.get(), look->bgMoon.get()}) {
      const engine::Transform& t = body->transform();
      const engine::Vec3 centre = camera->WorldToScreenPoint(t.position());
      const engine::Vec3 edge = camera->WorldToScreenPoint(
          t.position() + camera->transform().up() * (0.5f * t.lossyScale().y));
      const float r = glm::length(engine::Vec2(edge) - engine::Vec2(centre));
      const Box disc{engine::Vec2(centre) - r, engine::Vec2(centre) + r};
      EXPECT_GT(centre.z, 0) << body->name() << " is ahead";
      EXPECT_GE(disc.first.x, 0) << body->name();
      EXPECT_LE(disc.second.x, width) << body->name();
      EXPECT_LE(disc.second.y, height) << body->name();
      for (const std::string& path : display)
        EXPECT_TRUE(apart(disc, ScreenBox(path)))
            << body->name() << " under " << path << ": disc " << disc.first.x << "," << disc.first.y
            << " to " << disc.second.x << "," << disc.second.y << ", widget "
            << ScreenBox(path).first.x << "," << ScreenBox(path).first.y << " to "
            << ScreenBox(path).second.x << "," << ScreenBox(path).second.y;
    }
  }
}

TEST_F(GameplaySceneTest, RunGoesFromItsFirstLevelThroughTheCorridorToTheNext) {
  immortal = true;
  EXPECT_EQ(d->auto_currentLevelType, "stampede");
  EXPECT_NE(d->playerControllerRef, nullptr);
  EXPECT_NE(d->normalChecker, nullptr);
  EXPECT_NE(d->changerManRef, nullptr);
  ASSERT_TRUE(RunUntil([&] { return d->balizaRef->startTravel; }, 3)) << "the level starts";
  ASSERT_TRUE(RunUntil([&] { return d->auto_isChanger; }, 60)) << "the end room ends the level";
  EXPECT_EQ(d->levelsCompleted, 1);
  ASSERT_TRUE(RunUntil([&] { return d->changerGo->activeSelf(); }, 3));
  ASSERT_TRUE(RunUntil([&] { return !d->auto_isChanger; }, 30)) << "the corridor's exit";
  EXPECT_EQ(d->bonusScore, 2500);
  ASSERT_TRUE(RunUntil([&] { return d->auto_currentLevelType == "normal"; }, 3));
  EXPECT_TRUE(d->normalLevelManager->activeSelf());
  EXPECT_EQ(d->levelsCompleted, 1);
  EXPECT_GT(d->runnedMeters, 200);
}

// Lane swipes while the runner's controls are off (before the first level starts, in a
// level's exit fade) are dropped: the runner starts the level and the corridor in the centre.
TEST_F(GameplaySceneTest, LaneSwipesBeforeALevelAndInItsExitFadeAreDropped) {
  immortal = true;  // the opening stampede's herd would end the level early
  u_player_controller::UPlayerController* runner = d->playerControllerRef;
  ASSERT_NE(runner, nullptr);
  FastSwipeController* swipe = runner->swipeControllerRef;
  ASSERT_NE(swipe, nullptr);
  swipe->OnSwipeLeft.Invoke();
  swipe->OnSwipeLeft.Invoke();
  ASSERT_TRUE(RunUntil([&] { return d->balizaRef->startTravel; }, 3)) << "the level starts";
  EXPECT_EQ(runner->currentLaneIndex, 2);
  // In the level the limits are the middle three.
  for (int i = 0; i < 3; ++i) {
    swipe->OnSwipeLeft.Invoke();
    RunSeconds(0.3);
  }
  EXPECT_EQ(runner->currentLaneIndex, 1);
  ASSERT_TRUE(RunUntil([&] { return d->auto_isChanger; }, 60)) << "the end room ends the level";
  swipe->OnSwipeRight.Invoke();
  swipe->OnSwipeRight.Invoke();
  EXPECT_EQ(runner->currentLaneIndex, 2);
  ASSERT_TRUE(RunUntil([&] { return d->balizaRef->startTravel; }, 5)) << "the corridor starts";
  RunSeconds(0.5);
  EXPECT_EQ(runner->currentLaneIndex, 2);
  EXPECT_NEAR(runner->transform().position().z, 0, 0.01f);
}

// The hearts follow every change of the lives: the start offer's extra lives once showed
// one heart.
TEST_F(GameplaySceneTest, TheHeartsShowEveryChangeOfTheLives) {
  auto lit = [&] {
    int n = 0;
    for (engine::Image* heart : d->uiGameplayRef->array_lifesImages)
      n += heart->color == engine::Vec4(1, 1, 1, 1);
    return n;
  };
  EXPECT_EQ(lit(), 1);
  d->OnStartStrongSuccess();  // the start offer's ad watched
  EXPECT_EQ(lit(), 3);
  d->collectedLifes = 1;
  d->AddLife();
  EXPECT_EQ(d->collectedLifes, 2);
  EXPECT_EQ(lit(), 2);
  ASSERT_TRUE(RunUntil([&] { return d->balizaRef->startTravel; }, 3)) << "AddLife starts the run";
  u_player_controller::UPlayerController* runner = d->playerControllerRef;
  runner->KnockBackV2("back");
  EXPECT_EQ(lit(), 1);
  runner->canDie = true;
  runner->KnockBackV2("back");
  EXPECT_EQ(lit(), 0);
  EXPECT_EQ(d->collectedLifes, 0);
}

// Guards defeated fill the dash gauge under the dash button, which comes up once it is full;
// the dash spends it.
TEST_F(GameplaySceneTest, DefeatedGuardsFillTheDashGaugeAndTheDashSpendsIt) {
  auto* gauge = engine::FindObjectOfType<UiDashFiller>(true);
  ASSERT_NE(gauge, nullptr);
  engine::GameObject* dash = gauge->buttonBoost;
  ASSERT_NE(dash, nullptr);
  immortal = true;
  ASSERT_TRUE(RunUntil([&] { return d->balizaRef->startTravel; }, 3));
  RunFrames(1);
  EXPECT_FALSE(dash->activeSelf()) << "an empty gauge hides the dash";
  d->enemiesDefeated += 3;
  RunFrames(1);
  EXPECT_FALSE(gauge->auto_isFilled);
  d->enemiesDefeated += 1;
  RunFrames(1);
  EXPECT_TRUE(gauge->auto_isFilled);
  EXPECT_TRUE(dash->activeSelf());
  dash->GetComponent<engine::Button>()->onPointerDown.Invoke();
  EXPECT_FALSE(dash->activeSelf());
  EXPECT_FLOAT_EQ(gauge->fillImage->fillAmount(), 0);
}

TEST_F(GameplaySceneTest, GameOverBanksTheRunAndTheDumpShowsIt) {
  ASSERT_TRUE(RunUntil([&] { return d->balizaRef->startTravel; }, 3));
  RunSeconds(5);
  d->collectedCoins = 12;
  d->collectedLifes = 0;
  d->OnKnockbackPlayer();  // what the runner does at its last hit
  ASSERT_TRUE(RunUntil([&] { return d->myCanvasFinal->activeSelf(); }, 3))
      << "no revive is available: the revive offer ends the run";
  EXPECT_FALSE(d->playerRef->activeSelf());
  RunSeconds(5);  // new best, results, roll-up and save
  MyObscuredPrefs* prefs = GameManager::instance->obscuredPrefsRef.get();
  EXPECT_EQ(prefs->CheckTotalDistanceRunned(), d->runnedMeters);
  EXPECT_EQ(prefs->CheckItemsCoins(), 12);
  EXPECT_EQ(prefs->CheckRecordScore(), d->runnedScore);

  const nlohmann::json dump = engine::StateDump::Build();
  const auto& run = dump["game"]["run"];
  EXPECT_EQ(run["collectedCoins"], 12);
  EXPECT_EQ(run["runnedMeters"], d->runnedMeters);
  EXPECT_EQ(run["auto_currentLevelType"], "stampede");
  EXPECT_EQ(run["auto_isChanger"], false);
  for (const char* key : {"collectedLifes", "collectedAmbars", "runnedScore", "bonusScore",
                          "levelsCompleted", "enemiesDefeated", "resuCounter"})
    EXPECT_TRUE(run.contains(key)) << key;
  for (const char* key : {"lane", "grounded", "sliding", "dead"})
    EXPECT_TRUE(dump["game"]["runner"].contains(key)) << key;
}

TEST_F(GameplaySceneTest, GameOverButtonsStartANewRunOrGoToTheFirstScene) {
  ASSERT_TRUE(RunUntil([&] { return d->balizaRef->startTravel; }, 3));
  d->collectedLifes = 0;
  d->OnKnockbackPlayer();
  RunSeconds(6);
  ASSERT_TRUE(d->myCanvasFinal->activeSelf());
  engine::Ref<UGameplayManager> old(d);
  Tap("CanvasFinal/GameOver/PanelLeader/ButtonRestart");
  ASSERT_TRUE(RunUntil([&] { return !old; }, 10)) << "the run's scene loads again";
  RunFrames(2);
  auto* fresh = engine::FindObjectOfType<UGameplayManager>(true);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->myCanvasGameplay->activeSelf());
  EXPECT_FALSE(fresh->myCanvasFinal->activeSelf());

  // Until the menu exists, the menu button goes to the first scene.
  if (!engine::SceneManager::Exists("0_QM_Intro"))
    engine::SceneManager::Register("0_QM_Intro", [](engine::Scene&) {});
  EXPECT_EQ(MenuScene(), "0_QM_Intro");
  fresh->collectedLifes = 0;
  fresh->OnKnockbackPlayer();
  RunSeconds(6);
  Tap("CanvasFinal/GameOver/PanelLeader/ButtonMenu");
  EXPECT_TRUE(
      RunUntil([] { return engine::SceneManager::activeScene().name() == "0_QM_Intro"; }, 5));
}

TEST_F(GameplaySceneTest, RestartStartsAFreshRunWithDefaultGravity) {
  RunSeconds(3);
  engine::Physics::SetGravity(engine::Vec3(0, -40, 0));  // a jump's gravity at the restart
  engine::Ref<UGameplayManager> old(d);
  d->OnPauseGame();
  d->OnRestartGame();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the restart lifts the pause";
  ASSERT_TRUE(RunUntil([&] { return !old; }, 10)) << "the scene is loaded again";
  RunFrames(2);
  auto* fresh = engine::FindObjectOfType<UGameplayManager>(true);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->runnedMeters, 0);
  EXPECT_EQ(fresh->levelsCompleted, 0);
  EXPECT_EQ(engine::Physics::gravity().y, engine::Physics::kDefaultGravity.y);
}

}  // namespace
