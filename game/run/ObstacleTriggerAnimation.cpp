#include "game/run/ObstacleTriggerAnimation.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/packages/Tween.h"
#include "engine/physics/Collider.h"
#include "game/run/RunSounds.h"
#include "game/run/RunnerContact.h"

void ObstacleTriggerAnimation::OnEnable() {
  if (opt_tweenToPlay) opt_tweenToPlay->ResetToStart();
  if (playRandomly) auto_randomInt = engine::Random::Range(0, 2);
}

void ObstacleTriggerAnimation::OnTriggerEnter(engine::Collider& other) {
  if (auto_randomInt == 1 || !RunnerContact::IsRunner(other.gameObject())) return;
  if (anim) {
    if (isTrigger_1) anim->SetTrigger("TriggerAnim_1");
    if (isTrigger_2) anim->SetTrigger("TriggerAnim_2");
    if (isTrigger_3) anim->SetTrigger("TriggerAnim_3");
  }
  if (opt_objectToEnable) opt_objectToEnable->SetActive(true);
  if (opt_tweenToPlay) opt_tweenToPlay->PlayForward();
  PlayRunSound(opt_soundToPlay);
  PlayRunSound(opt_soundToPlay_2);
  opt_sendEvent.Invoke();
}

void ExplosiveBarrel::OnEnable() {
  if (explosionGo) explosionGo->SetActive(false);
  if (barrelGo) barrelGo->SetActive(true);
}

void ExplosiveBarrel::Explode() {
  if (explosionGo) explosionGo->SetActive(true);
  if (barrelGo) barrelGo->SetActive(false);
  PlayRunSound(explosionSound);
}

void AmbarsBurst::Explode() {
  const engine::Vec3 here = transform().position();
  for (auto& ambar : array_ambars) {
    if (!ambar) continue;
    ambar->SetActive(false);
    ambar->transform().SetPosition(here);
  }
  const int n = static_cast<int>(array_ambars.size());
  for (int i = 0; i < n && i < engine::Random::Range(1, n + 1); ++i) {
    if (!array_ambars[i]) continue;
    array_ambars[i]->SetActive(true);
    array_ambars[i]->transform().SetLocalScale(
        engine::Vec3(engine::Random::Range(minMaxScale.x, minMaxScale.y)));
  }
}

void MyObjectEnablerDisabler::OnTriggerEnter(engine::Collider& other) {
  if (!RunnerContact::IsRunner(other.gameObject())) return;
  const size_t n = std::min(objects.size(), array_bools.size());
  for (size_t i = 0; i < n; ++i)
    if (objects[i]) objects[i]->SetActive(array_bools[i]);
}

void MyOnTriggerEnter::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag(colliderTag)) OnTriggerEnterEvent.Invoke();
}
