#pragma once
// A fresh engine with a game manager in testing mode and its save store, logs quiet: the start
// of the tests that build parts of a run by hand. Header only, for test programs that link the
// game.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "support/TestEngine.h"

namespace testing_support {

class GameManagerTest : public EngineTest {
 protected:
  GameManagerTest() {
    engine::Log::SetQuiet(true);
    gmGo = engine::GameObject::Create("GameManager");
    gm = gmGo->AddComponent<GameManager>();
    gm->isTesting = true;
    prefs = gmGo->AddComponent<MyObscuredPrefs>();
    gm->obscuredPrefsRef = prefs;
  }
  ~GameManagerTest() override { engine::Log::SetQuiet(false); }

  engine::GameObject* gmGo = nullptr;
  GameManager* gm = nullptr;
  MyObscuredPrefs* prefs = nullptr;
};

}  // namespace testing_support
