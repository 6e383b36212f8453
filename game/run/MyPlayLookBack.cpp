/*
 * A named routine alternates between no head-look target and a random look-back point, holding
 * each for a random time. OnEnable may start it, by flag or by an even draw.
 */
#include "game/run/MyPlayLookBack.h"

#include "engine/anim/HeadLook.h"
#include "engine/core/Random.h"

void MyPlayLookBack::OnWake() {
  if (!lookAnimatorRef) lookAnimatorRef = GetComponent<engine::HeadLook>();
}

void MyPlayLookBack::OnEnable() {
  auto_randomInt = engine::Random::Range(0, 2);
  if (canStartLookingBack || (auto_randomInt == 0 && randomizeStartLookingBack)) StartLookBack();
}

void MyPlayLookBack::StartLookBack() {
  if (gameObject().activeInHierarchy()) StartRoutine("LookBack", LookBack());
}

void MyPlayLookBack::StopLookBack() {
  // A stopped loop no longer reaches its own reset, so the target is cleared here; otherwise the
  // head would stay turned.
  LookAt(nullptr);
  StopRoutine("LookBack");
}

void MyPlayLookBack::LookAt(engine::GameObject* target) {
  if (engine::HeadLook* look = lookAnimatorRef.get()) look->SetTarget(target);
}

engine::Routine MyPlayLookBack::LookBack() {
  using engine::Random;
  for (;;) {
    LookAt(nullptr);
    co_await engine::Seconds(Random::Range(lookingNormalWaitTime.x, lookingNormalWaitTime.y));
    // With no points the loop keeps running, but the target stays null through both waits.
    if (!objectsToLook.empty()) {
      auto_playerLookAt = objectsToLook[Random::Range(0, static_cast<int>(objectsToLook.size()))];
      LookAt(auto_playerLookAt);
    }
    co_await engine::Seconds(Random::Range(lookingBackWaitTime.x, lookingBackWaitTime.y));
  }
}
