/*
 * Whatever collider enters starts the tween; without a tween, contact does nothing.
 */
#include "game/run/MyCameraJumper.h"

#include "engine/anim/Animator.h"
#include "engine/tweens/Tween.h"

void MyCameraJumper::OnTriggerEnter(engine::Collider& /*other*/) {
  if (tweenToPlay) tweenToPlay->PlayForward();
}
