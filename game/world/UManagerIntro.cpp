/*
 * Runs the intro's start-up work and controls when it may be left. OnStart notes the real time,
 * launches the show and the cloud check, and schedules the benchmark. LoadLevel starts a routine
 * that holds the scene change while a restore is pending, up to a limit measured from that noted
 * time.
 */
#include "game/world/UManagerIntro.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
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
  startedAt_ = engine::Time::realtimeSinceStartup();
  StartShow();
  // Old save data is updated before the stored volumes are loaded and the cloud check begins, so
  // both come after the migration.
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
  // Names are tried in order and the first scene that exists wins; with neither present the intro
  // leads back to itself.
  for (const char* name : {"1_QM_Menu", "2_QM_GamePlay"})
    if (engine::SceneManager::Exists(name)) return name;
  return "0_QM_Intro";
}

bool UManagerIntro::WaitsForCloud() const {
  // Uses real time, so a paused or slowed game clock cannot stretch the wait. Without a cloud
  // helper there is none.
  return cloudHelper && cloudHelper->IsRestorePending() &&
         engine::Time::realtimeSinceStartup() - startedAt_ < cloudAnswerTimeout;
}

void UManagerIntro::LoadLevel() {
  // Repeated calls during the wait are ignored, so only one routine loads the next scene.
  if (RunningRoutines("LeaveIntro") > 0) return;
  StartRoutine("LeaveIntro", LeaveOnceCloudDecided());
}

// Leaving before the cloud's first answer is decided would keep the device from saving over a
// cloud record that ran farther for the whole launch, and the next intro would restore it over
// what was won here.
engine::Routine UManagerIntro::LeaveOnceCloudDecided() {
  while (WaitsForCloud()) {
    if (engine::Text* t = cloudWaitText.get()) {
      const float left = cloudAnswerTimeout - (engine::Time::realtimeSinceStartup() - startedAt_);
      // The cast drops the fraction and 1 is added, so 5.5 seconds left shows as 6 and the count
      // does not reach 0 while waiting.
      t->text = "Looking for your cloud save... " + std::to_string(static_cast<int>(left) + 1);
      t->gameObject().SetActive(true);
    }
    co_await engine::NextFrame();
  }
  if (engine::Text* t = cloudWaitText.get()) t->gameObject().SetActive(false);
  // Still pending here means the time ran out, not that a decision was made.
  if (cloudHelper && cloudHelper->IsRestorePending())
    engine::LogWarning(
        "The cloud did not answer in time: its restore is decided at the next start");
  LoadingSceneManager::LoadScene(NextScene());
}

}  // namespace u_manager_intro
