/*
 * Looking has two controls: the head-look's enabled state, switched at once, and its weight, which
 * the progressive calls blend through one shared routine handle.
 */
#include "game/run/ObstacleLookAt.h"

#include <algorithm>

#include "engine/anim/HeadLook.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/foundation/GameManager.h"

void ObstacleLookAt::OnEnable() {
  if (startLooking) SetLookAt();
}

void ObstacleLookAt::SetLookAt() {
  // Switched off before the draw, so a reused creature that loses it does not keep looking from
  // its last use.
  if (lookAnimatoRef) lookAnimatoRef->SetEnabled(false);
  if (isRandom && engine::Random::Range(0, 2) == 0) return;
  StartLook();
}

void ObstacleLookAt::StartLook() {
  if (!lookAnimatoRef) return;
  lookAnimatoRef->SetEnabled(true);
  // The point is fetched again at each start; without a game manager the one already stored is
  // used.
  if (GameManager::instance) auto_playerLookAtPoint = GameManager::instance->auto_playerLookAtPoint;
  lookAnimatoRef->SetTarget(auto_playerLookAtPoint.get());
}

void ObstacleLookAt::StopLooking() {
  if (lookAnimatoRef) lookAnimatoRef->SetEnabled(false);
}

float ObstacleLookAt::Amount() const {
  return lookAnimatoRef ? lookAnimatoRef->weight : 0.0f;
}
void ObstacleLookAt::SetAmount(float amount) {
  if (lookAnimatoRef) lookAnimatoRef->weight = amount;
}

void ObstacleLookAt::StartLookProgressively(float time) {
  StartLook();
  // Stopping the earlier blend leaves one writer of the weight, and starting from the current
  // amount avoids a jump when directions change midway.
  StopRoutine(incrementRoutine);
  incrementRoutine = StartRoutine(IncrementFloat(Amount(), 1, time));
}

void ObstacleLookAt::StopLookProgressively(float time) {
  StopRoutine(incrementRoutine);
  incrementRoutine = StartRoutine(IncrementFloat(Amount(), 0, time));
}

engine::Routine ObstacleLookAt::IncrementFloat(float from, float to, float duration) {
  float elapsed = 0;
  // Going from 0.5 to 0 over 2 seconds, the amount after 0.5 seconds is 0.375. A zero duration
  // skips the loop, so nothing is divided by it and the end value is set directly.
  while (elapsed < duration) {
    elapsed += engine::Time::deltaTime();
    SetAmount(from + std::clamp(elapsed / duration, 0.0f, 1.0f) * (to - from));
    co_await engine::NextFrame();
  }
  SetAmount(to);
}

void MyOnSpawnListener::OnSpawn() {
  if (lookAtRef) lookAtRef->SetLookAt();
}
