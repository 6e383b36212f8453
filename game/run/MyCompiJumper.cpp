/*
 * Animator trigger and tween start together on each hop; either may be empty.
 */
#include "game/run/MyCompiJumper.h"

#include "engine/anim/Animator.h"
#include "engine/tweens/Tween.h"

void MyCompiJumper::JumpFinished() {
  if (anim) anim->SetTrigger("Jump");
  if (tweenToPlay) tweenToPlay->PlayForward();
}
