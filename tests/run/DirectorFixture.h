#pragma once
// A small run for the director's tests: the director with plain level objects, the corridor
// object, the runner object, the two canvases, the panels, the help pictures, the tweens it
// plays, the distance beacon and the two stand-in spawners, with the scene's three tween
// bindings (runner entry -> ON_LEVEL_ENTER, level timer -> FinishLevel, fade ->
// OnChangerDisableAll). No rooms: a test ends a segment by calling ON_LEVEL_EXIT, as the end
// room's trigger does.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tweens/Tween.h"
#include "game/run/Baliza.h"
#include "game/run/UBossSpawner.h"
#include "game/run/UGameplayManager.h"
#include "game/run/UStampedeSpawner.h"
#include "support/TestEngine.h"

namespace director_test {

using u_gameplay_manager::UGameplayManager;

class DirectorTest : public testing_support::EngineTest {
 protected:
  static constexpr float kEntry = 0.25f;  // runner entry, game seconds
  static constexpr float kFade = 0.25f;   // fade between segments, game seconds
  static constexpr float kLevel = 5.0f;   // level timer, game seconds

  engine::GameObject* Obj(const std::string& name, bool active = true) {
    auto* o = engine::GameObject::Create(name);
    o->SetActive(active);
    return o;
  }
  engine::Tween* TweenOn(const std::string& name, float duration) {
    auto* t = Obj(name)->AddComponent<engine::Tween>();
    t->SetDuration(duration);
    return t;
  }

  /// Builds the run; the director starts on the next frame.
  void Build(std::vector<std::string> guide = {"normal", "stampede", "normal", "boss"}) {
    root = Obj("Director", false);
    d = root->AddComponent<UGameplayManager>();
    d->array_gameplayGuide = std::move(guide);
    d->array_dificultyDuration = {kLevel, kLevel, kLevel};
    d->array_waitForEnemiesDisappear = {0.5f, 0.5f, 0.5f};
    d->normalLevelChecker = Obj("NormalChecker", false);
    d->normalLevelManager = Obj("NormalGenerator", false);
    d->normalEnemySpawner = Obj("NormalSpawner", false);
    d->stampedeLevelManager = Obj("StampedeGenerator", false);
    d->stampedeEnemySpawner = Obj("StampedeSpawnerGo", false);
    d->bossLevelManager = Obj("BossGenerator", false);
    d->bossEnemySpawner = Obj("BossSpawnerGo", false);
    d->stampedeSpawner =
        Obj("StampedeSpawner")->AddComponent<u_stampede_spawner::UStampedeSpawner>();
    d->bossSpawner = Obj("BossSpawner")->AddComponent<u_boss_spawner::UBossSpawner>();
    d->changerGo = Obj("Corridor", false);
    d->dummyLevels = Obj("Dummy");
    d->playerRef = Obj("Runner");
    d->myCanvasGameplay = Obj("CanvasGameplay", false);
    d->myCanvasFinal = Obj("CanvasFinal", false);
    d->array_gameplayTopPanels = {Obj("TopPanel", false)};
    d->array_panelsControls = {Obj("Controls")};
    d->panelBlack = Obj("Black", false);
    d->panelStartStrong = Obj("StartStrong", false);
    d->panelPause = Obj("Pause", false);
    d->panelSaveMe = Obj("SaveMe", false);
    d->panelResuTimer = Obj("ResuTimer", false);
    d->panelHurt = Obj("Hurt", false);
    d->panelHelp = Obj("Help", false);
    d->array_imageHelp = {Obj("HelpJump", false), Obj("HelpHit", false), Obj("HelpSlide", false)};
    d->tweenLevelDuration = TweenOn("LevelTimer", kLevel);
    d->tweenIntroPlayer = TweenOn("RunnerEntry", kEntry);
    d->tweenLevelChanger = TweenOn("Fade", kFade);
    auto* beacon = Obj("Beacon");
    d->balizaRef = beacon->AddComponent<Baliza>();
    d->balizaRef->gameplayManRef = d;
    d->balizaRef->balizaSpeed = 10;

    d->tweenIntroPlayer->onArrived.AddListener([this] { d->ON_LEVEL_ENTER(); });
    d->tweenLevelDuration->onArrived.AddListener([this] { d->FinishLevel(); });
    d->tweenLevelChanger->onArrived.AddListener([this] { d->OnChangerDisableAll(); });
    root->SetActive(true);
  }

  /// Starts the run and waits until the first level has been entered.
  void StartAndEnterFirstLevel() {
    Build();
    RunSeconds(1.0 + kEntry + 0.1);
  }

  /// Ends the running segment and waits for the next one to be entered.
  void ExitSegment() {
    d->ON_LEVEL_EXIT();
    RunSeconds(kFade + kEntry + 0.1);
  }

  engine::GameObject* root = nullptr;
  UGameplayManager* d = nullptr;
};

}  // namespace director_test
