#pragma once
// A fresh engine with a game manager, a save store, a slow-motion timer, a director and a
// runner object registered as the scene does, for the tests of the run's enemies.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/foundation/Timer.h"
#include "game/run/UGameplayManager.h"
#include "game/run/UPlayerController.h"
#include "support/GameManagerFixture.h"

class EnemiesTest : public testing_support::GameManagerTest {
 protected:
  EnemiesTest() {
    gm->timerRef = gmGo->AddComponent<Timer>();
    // The director is registered but never started: the tests call what they need.
    auto* dgo = engine::GameObject::Create("Director");
    dgo->SetActive(false);
    director = dgo->AddComponent<u_gameplay_manager::UGameplayManager>();
    gm->auto_gameplayManagerGO = dgo;
    runnerGo = engine::GameObject::Create("Runner");
    runnerGo->SetActive(false);
    runner = runnerGo->AddComponent<u_player_controller::UPlayerController>();
    gm->auto_playerGO = runnerGo;
  }
  u_gameplay_manager::UGameplayManager* director = nullptr;
  engine::GameObject* runnerGo = nullptr;
  u_player_controller::UPlayerController* runner = nullptr;
};
