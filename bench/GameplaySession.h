#pragma once
// A fresh engine and data folder with the gameplay scene loaded, for the benchmarks of the run.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlainSettings.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/GameManager.h"
#include "game/run/UGameplayManager.h"
#include "game/run/UPlayerController.h"
#include "game/scenes/GameManagerTemplate.h"
#include "game/scenes/GameplayScene.h"

inline constexpr double kFrame = 1.0 / 60.0;

// A fresh engine and data folder with the gameplay scene loaded; the runner can be made unable
// to die so that a run lasts as long as the benchmark wants.
struct GameplaySession {
  explicit GameplaySession(GameplayMode mode = GameplayMode::Auto, bool immortal = false,
                           uint64_t seed = 1234) {
    static int counter = 0;
    dir = std::filesystem::temp_directory_path() /
          ("quelmar-bench-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    engine::Paths::SetDataDir(dir.string());
    engine::Log::SetQuiet(true);
    engine::Application::SetHeadless(true);
    engine::AudioSystem::SetDefaultBackend(engine::AudioBackendKind::Silent);
    engine::Random::Seed(seed);
    std::string error;
    CatalogueAssets::LoadMain(error);
    RegisterGameplayScene();
    e = std::make_unique<engine::Engine>();
    // The tutorial pages count as seen, so that the first level does not stop on them.
    for (const char* mark :
         {"myLOCAL_TutorialNormal", "myLOCAL_TutorialStampede", "myLOCAL_TutorialBoss"})
      engine::PlainSettings::SetInt(mark, 1);
    engine::GameObject* gm = engine::Instantiate(scenes::GameManagerPrefab());
    if (auto* manager = gm->GetComponent<GameManager>()) {
      manager->isTesting = mode != GameplayMode::Auto;
      manager->gameplayMode = mode;
    }
    e->LoadSceneNow(kGameplayScene);
    e->RunFrames(2, kFrame);
    director = engine::FindObjectOfType<u_gameplay_manager::UGameplayManager>(true);
    if (immortal && director && director->playerControllerRef)
      director->playerControllerRef->canDie = false;
  }
  ~GameplaySession() {
    e.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    engine::Log::SetQuiet(false);
  }
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> e;
  u_gameplay_manager::UGameplayManager* director = nullptr;
};
