/*
 * Moves the beacon along X and derives the run's metres and score from its position for the
 * director.
 */
#include "game/run/Baliza.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/run/UGameplayManager.h"

void Baliza::OnEnable() {
  if (GameManager* gm = GameManager::instance.get())
    if (MyObscuredPrefs* prefs = gm->obscuredPrefsRef.get())
      myMultiplier = prefs->CheckMultiplier();
}

void Baliza::OnUpdate() {
  if (!startTravel) return;
  auto& t = transform();
  t.Translate(engine::Vec3(balizaSpeed * engine::Time::deltaTime() * metersMultiplier, 0, 0), true);
  if (!gameplayManRef) return;
  const int meters = static_cast<int>(std::trunc(t.position().x));
  gameplayManRef->runnedMeters = meters;
  // Rebuilt from the position rather than added up, and the bonus is not multiplied: at X = 120.7
  // with multiplier 3 and bonus 2500 the score is 2500 + 3 * 120 = 2860.
  gameplayManRef->runnedScore = gameplayManRef->bonusScore + myMultiplier * meters;
}
