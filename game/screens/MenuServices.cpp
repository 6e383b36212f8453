/*
 * Looks up the game manager afresh on each call instead of keeping a pointer, so callers must test
 * every result for null.
 */
#include "game/screens/MenuServices.h"

#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/services/MyAchievementsHelper.h"
#include "game/services/MyAdsManager.h"

MyObscuredPrefs* MenuStore() {
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->obscuredPrefsRef.get() : nullptr;
}

MyAdsManager* MenuAds() {
  GameManager* gm = GameManager::instance.get();
  // The cast also gives null when the manager holds an object of another type.
  return gm ? dynamic_cast<MyAdsManager*>(gm->myAdsManager.get()) : nullptr;
}

MyAchievementsHelper* MenuAchievements() {
  GameManager* gm = GameManager::instance.get();
  return gm ? dynamic_cast<MyAchievementsHelper*>(gm->achievementsManagerRef.get()) : nullptr;
}
