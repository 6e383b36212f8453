/*
 * Only the runner's entry applies the pattern, pairing objects with flags by index.
 */
#include "game/run/MyObjectEnablerDisabler.h"

#include <algorithm>
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/tweens/Tween.h"
#include "game/run/RunSounds.h"
#include "game/run/RunnerContact.h"

void MyObjectEnablerDisabler::OnTriggerEnter(engine::Collider& other) {
  if (!RunnerContact::IsRunner(other.gameObject())) return;
  // The shorter list decides: three objects with two flags leave the third untouched.
  const size_t n = std::min(objects.size(), array_bools.size());
  for (size_t i = 0; i < n; ++i)
    if (objects[i]) objects[i]->SetActive(array_bools[i]);
}
