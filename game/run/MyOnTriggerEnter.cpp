/*
 * The tag is read from the entering collider's own object, and each matching entry sends the event
 * again.
 */
#include "game/run/MyOnTriggerEnter.h"

#include <algorithm>
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/tweens/Tween.h"
#include "game/run/RunSounds.h"
#include "game/run/RunnerContact.h"

void MyOnTriggerEnter::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag(colliderTag)) OnTriggerEnterEvent.Invoke();
}
