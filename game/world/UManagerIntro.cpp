#include "game/world/UManagerIntro.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/IntroCloudDataHelper.h"
#include "game/foundation/LoadingSceneManager.h"
#include "game/foundation/MyDeviceOptimizer.h"
#include "game/foundation/MyObscuredPrefs.h"

namespace u_manager_intro {

void UManagerIntro::OnStart() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) {
    engine::LogError("UManagerIntro: no game manager in the intro scene");
    return;
  }
  gm->managerIntroRef = &gameObject();
  StartShow();
  if (gm->obscuredPrefsRef) gm->obscuredPrefsRef->UpdateOldData();
  gm->LoadStartVolume();
  if (cloudHelper) cloudHelper->StartCloudDataChecking();
  CallLater("CheckBenchmark", benchmarkDelay, [this] { CheckBenchmark(); });
}

void UManagerIntro::CheckBenchmark() {
  GameManager* gm = GameManager::instance.get();
  if (gm && gm->myDeviceOptimizerRef) gm->myDeviceOptimizerRef->RunBenchmark();
}

std::string UManagerIntro::NextScene() {
  for (const char* name : {"1_QM_Menu", "2_QM_GamePlay"})
    if (engine::SceneManager::Exists(name)) return name;
  return "0_QM_Intro";
}

void UManagerIntro::LoadLevel() {
  LoadingSceneManager::LoadScene(NextScene());
}

}  // namespace u_manager_intro
