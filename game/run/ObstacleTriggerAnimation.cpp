/*
 * OnEnable rewinds the tween and may draw whether this use reacts; a runner contact then sets off
 * each configured effect, again on every new entry.
 */
#include "game/run/ObstacleTriggerAnimation.h"

#include <algorithm>
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/tweens/Tween.h"
#include "game/run/RunSounds.h"
#include "game/run/RunnerContact.h"

void ObstacleTriggerAnimation::OnEnable() {
  if (opt_tweenToPlay) opt_tweenToPlay->ResetToStart();
  // A draw of 1 keeps the trap idle and 0 lets it react. Without playRandomly the field is left as
  // it is, and its default of 0 reacts.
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
