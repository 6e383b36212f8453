#pragma once
// A small run scene for the runner's tests: the game manager in the playing state with its
// save store, a ground box on layer 6, a run director that only keeps the counters, a swipe
// detector, and the runner built from its template, standing on the ground.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/run/FastSwipeController.h"
#include "game/run/UGameplayManager.h"
#include "game/run/UPlayerController.h"
#include "game/scenes/RunnerTemplates.h"
#include "support/TestEngine.h"

class RunnerTest : public testing_support::EngineTest {
 protected:
  RunnerTest() {
    engine::Log::SetQuiet(true);
    std::string error;
    catalogueLoaded = CatalogueAssets::LoadMain(error);
    engine::GameObject* gmGo = engine::GameObject::Create("GameManager");
    gm = gmGo->AddComponent<GameManager>();
    gm->isTesting = true;
    gm->estadoActual = EstadosDelJuego::Jugando;
    prefs = gmGo->AddComponent<MyObscuredPrefs>();
    gm->obscuredPrefsRef = prefs;
    RunFrames(1);  // the store's start-up values
  }
  ~RunnerTest() override { engine::Log::SetQuiet(false); }

  /// Builds the scene around the runner and (unless inside a scene build) lets it land.
  /// Without `withGround` the test lays the ground itself.
  u_player_controller::UPlayerController* MakeRunner(int lives = 3, bool settle = true,
                                                     bool withGround = true) {
    if (withGround) {
      engine::GameObject* ground = engine::GameObject::Create("Ground");
      ground->SetLayer(runner_template::kGroundLayer);
      ground->transform().SetPosition(engine::Vec3(0, -0.5f, 0));
      ground->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3(60, 1, 12));
    }

    engine::GameObject* directorGo = engine::GameObject::Create("Director");
    directorGo->SetActive(false);  // asleep: the runner only uses its counters
    director = directorGo->AddComponent<u_gameplay_manager::UGameplayManager>();
    director->collectedLifes = lives;

    swipe = engine::GameObject::Create("Swipe")->AddComponent<FastSwipeController>();

    runnerGo = engine::GameObject::Create("Player");
    runnerGo->SetActive(false);
    runnerGo->transform().SetPosition(engine::Vec3(-5, 0.05f, 0));
    pc = BuildRunnerObject(*runnerGo);
    pc->gameplayManRef = director;
    pc->swipeControllerRef = swipe;
    pc->auto_linesClamp = {1, 3};
    pc->auto_isControlsEnabled = true;
    runnerGo->SetActive(true);
    if (settle) RunFrames(20);
    return pc;
  }

  /// Runs frames until the runner is on the ground again (at most 3 s).
  void Land() {
    for (int i = 0; i < 180 && !pc->auto_isGrounded; ++i)
      RunFrames(1);
  }

  bool catalogueLoaded = false;
  GameManager* gm = nullptr;
  MyObscuredPrefs* prefs = nullptr;
  u_gameplay_manager::UGameplayManager* director = nullptr;
  FastSwipeController* swipe = nullptr;
  engine::GameObject* runnerGo = nullptr;
  u_player_controller::UPlayerController* pc = nullptr;
};
