#include "game/scenes/GameManagerTemplate.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/MyAudioManager.h"
#include "game/foundation/MyDeviceOptimizer.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/foundation/MyRandomIntNoRepeat.h"
#include "game/foundation/Timer.h"
#include "game/scenes/AdLayerTemplate.h"
#include "game/scenes/ServicesCanvas.h"
#include "game/scenes/TesterSwitches.h"
#include "game/scenes/TutorialOverlay.h"
#include "game/services/Brimo_GameServices.h"
#include "game/services/MyAchievementsHelper.h"
#include "game/services/MyAdsManager.h"
#include "game/world/TimePresets.h"

namespace scenes {
namespace {

// One child object per service, so the tree reads like the list of services.
template <class T>
T* AddService(engine::GameObject& root, const char* name) {
  return engine::GameObject::Create(name, &root.transform())->AddComponent<T>();
}

void BuildGameManager(engine::GameObject& root) {
  auto* gm = root.AddComponent<GameManager>();
  gm->obscuredPrefsRef = AddService<MyObscuredPrefs>(root, "SaveStore");
  gm->myAudioManager = AddService<MyAudioManager>(root, "SoundPlayer");
  gm->languageManager = AddService<LanguageManager>(root, "Language");
  gm->myDeviceOptimizerRef = AddService<MyDeviceOptimizer>(root, "DeviceOptimizer");
  gm->timerRef = AddService<Timer>(root, "Timer");
  gm->globalWeatherIntNoRepeat = AddService<MyRandomIntNoRepeat>(root, "WeatherPicker");
  gm->bossIntNoRepeat = AddService<MyRandomIntNoRepeat>(root, "BossPicker");
  gm->bgDinoRotationNoRepeat = AddService<MyRandomIntNoRepeat>(root, "BackgroundDinoPicker");
  BuildAdLayer(root, *gm);
  // Game services: signed in once per process, since the game manager lives that long.
  auto* gameServices = AddService<Brimo_GameServices>(root, "GameServices");
  gm->brimoGameServices = gameServices;
  auto* achievements = AddService<MyAchievementsHelper>(root, "Achievements");
  achievements->gameServicesRef = gameServices;
  achievements->Configure(MyAchievementsHelper::ConfiguredRules());
  gm->achievementsManagerRef = achievements;
  BuildServicesScreens(root, *gm);
  // The three weathers a run draws from, in the order of their stored flags.
  const TimePresets& looks = TimePresets::Main();
  const char* presets[3] = {"day", "sunset", "night"};
  for (int i = 0; i < 3; ++i)
    gm->array_availableTimeSo[i] = looks.Find(presets[i]);
  // Headings of the background dinosaurs (the figures face -X at no rotation).
  gm->bgDinosWorldRotations = {{0, 25, 0},   {0, -30, 0}, {0, 160, 0},
                               {0, -155, 0}, {0, 90, 0},  {0, -95, 0}};
  // The tester's forced settings, before its first frame (which keeps them only for a test run).
  ApplyTesterSwitches(*gm);
}

}  // namespace

const engine::Prefab& GameManagerPrefab() {
  static const engine::Prefab prefab{"GameManager", BuildGameManager};
  return prefab;
}

GameManager* EnsureGameManager() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) {
    engine::GameObject* o = engine::Instantiate(GameManagerPrefab());
    gm = o->GetComponent<GameManager>();  // it registers itself when it wakes, after the build
  }
  engine::GameObject& host = gm->gameObject();
  if (!gm->myAdsManager) gm->myAdsManager = host.AddComponent<MyAdsManager>();
  if (!gm->tutorialsScriptRef) BuildTutorialOverlay(*gm);
  return gm;
}

}  // namespace scenes
