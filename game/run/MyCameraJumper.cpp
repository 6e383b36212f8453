#include "game/run/MyCameraJumper.h"

#include "engine/anim/Animator.h"
#include "engine/packages/Tween.h"

void MyCameraJumper::OnTriggerEnter(engine::Collider& /*other*/) {
  if (tweenToPlay) tweenToPlay->PlayForward();
}
