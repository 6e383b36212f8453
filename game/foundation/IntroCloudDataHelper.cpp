/*
 * Polls for a cloud save and, once one loads, waits briefly before deciding whether it replaces
 * the local progress. Poll starts DelayedRestore as a separate routine and then ends, and
 * disabling the component stops both.
 */
#include "game/foundation/IntroCloudDataHelper.h"

#include "engine/core/Log.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"

MyObscuredPrefs* IntroCloudDataHelper::Prefs() const {
  if (prefs) return prefs.get();
  if (GameManager::instance) return GameManager::instance->obscuredPrefsRef.get();
  return nullptr;
}

void IntroCloudDataHelper::StartCloudDataChecking() {
  // A second start while polling is under way is ignored, so two polls never run side by side.
  if (poll_ && RunningRoutines("CloudPoll") > 0) return;
  poll_ = StartRoutine("CloudPoll", Poll());
}

void IntroCloudDataHelper::StopCloudDataChecking() {
  StopRoutine("CloudPoll");
  StopRoutine("CloudRestore");
  poll_ = {};
  restore_ = {};
}

void IntroCloudDataHelper::OnDisable() {
  StopCloudDataChecking();
}

engine::Routine IntroCloudDataHelper::Poll() {
  while (!cloudDataLoaded) {
    MyObscuredPrefs* store = Prefs();
    // A store that is not available yet counts as a failed try and is looked up again after the
    // interval.
    if (store && store->LoadFromCloud()) {
      restore_ = StartRoutine("CloudRestore", DelayedRestore());
      poll_ = {};
      cloudDataLoaded = true;
      co_return;
    }
    co_await engine::Seconds(cloudCheckInterval);
  }
}

engine::Routine IntroCloudDataHelper::DelayedRestore() {
  co_await engine::Seconds(overwriteDelay);
  MyObscuredPrefs* store = Prefs();
  if (!store) co_return;
  auto_cloudDistanceRunned = store->GetCloudDistanceRunned();
  auto_localDistanceRunned = store->GetLocalDistanceRunned();
  // Only a longer cloud run wins: local 500 against cloud 800 is overwritten, while 800 against
  // 800 keeps the local save.
  if (auto_cloudDistanceRunned > 0 && auto_localDistanceRunned < auto_cloudDistanceRunned) {
    store->Overwrite();
    cloudDataSetted = true;
    if (cloudIcon) cloudIcon->SetActive(true);
    engine::LogInfo("Cloud progress restored: {} m", auto_cloudDistanceRunned);
  }
  // Either way the device has chosen: its saves now replace the cloud record.
  store->SetCloudRestoreDecided();
  restoreDecided = true;
}
