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
#include "game/scenes/TutorialOverlay.h"
#include "game/services/MyAchievementsHelper.h"
#include "game/services/MyAdsManager.h"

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
  // The three time-of-day presets; their looks come with the world's look service.
  const char* presets[3] = {"Day", "Sunset", "Night"};
  for (int i = 0; i < 3; ++i) {
    auto preset = std::make_shared<TimeSO>();
    preset->name = presets[i];
    gm->array_availableTimeSo[i] = preset;
  }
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
  if (!gm->achievementsManagerRef)
    gm->achievementsManagerRef = host.AddComponent<MyAchievementsHelper>();
  if (!gm->tutorialsScriptRef) BuildTutorialOverlay(*gm);
  return gm;
}

}  // namespace scenes
