#pragma once
// A fresh engine with the catalogue loaded and the menu scene open, three frames in, and the
// presses of a player: taps on widgets by path and keys.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/scenes/MenuScene.h"
#include "support/TestEngine.h"

class MenuFixture : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(CatalogueAssets::LoadMain(error)) << error;
    RegisterMenuScene();
    OpenMenu();
  }
  /// Loads the menu scene (again) and runs its first frames.
  virtual void OpenMenu() {
    engine->LoadSceneNow(kMenuScene);
    RunFrames(3);
  }
  /// True when the widget at a path ("Root/Child/Leaf") is shown on a live canvas.
  bool Shown(const std::string& path) {
    engine::Vec2 p;
    return engine::UiSystem::ScreenPointOf(path, p);
  }
  /// Presses a key and releases it, a frame each.
  void Key(engine::Key k) {
    engine::Input::FeedKey(k, true);
    RunFrames(1);
    engine::Input::FeedKey(k, false);
    RunFrames(1);
  }
};
