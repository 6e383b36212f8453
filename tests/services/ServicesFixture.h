#pragma once
// A fresh engine and data folder per test with the game manager made from its template (so
// the game services, the achievement rules and the services canvas are there), and the
// services' switches back at their defaults.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/GameManager.h"
#include "game/scenes/GameManagerTemplate.h"
#include "sdk/ServiceConfig.h"
#include "support/TestEngine.h"

class ServicesTest : public testing_support::EngineTest {
 protected:
  ServicesTest() {
    sdk::ServiceConfig::ClearCommandLine();
    engine::Log::SetQuiet(true);
    engine::Log::ResetCounts();
    std::string error;
    EXPECT_TRUE(CatalogueAssets::LoadMain(error)) << error;
  }
  ~ServicesTest() override {
    sdk::ServiceConfig::ClearCommandLine();
    engine::Log::SetQuiet(false);
  }
  /// Makes the game manager from its template and lets its first frame run.
  GameManager* MakeGameManager() {
    engine::Instantiate(scenes::GameManagerPrefab());
    RunFrames(1);
    return GameManager::instance.get();
  }
  /// Runs frames until `pred` holds, at most `seconds` of real time; true when it held.
  template <class Pred>
  bool RunUntil(Pred pred, double seconds = 5) {
    for (int i = 0; i < int(seconds * 60) && !pred(); ++i)
      engine->Tick(1.0 / 60);
    return pred();
  }
};
