/*
 * On each enable, hides the ambars, gathers them at its own position and shows a leading run of
 * them at random scales.
 */
#include "game/run/AmbarsBurst.h"

#include <algorithm>
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/tweens/Tween.h"
#include "game/run/RunSounds.h"
#include "game/run/RunnerContact.h"

void AmbarsBurst::Explode() {
  const engine::Vec3 here = transform().position();
  for (auto& ambar : array_ambars) {
    if (!ambar) continue;
    ambar->SetActive(false);
    ambar->transform().SetPosition(here);
  }
  const int n = static_cast<int>(array_ambars.size());
  // The bound is drawn anew on each pass, so the loop ends at the first draw not above i, which
  // makes long fans rarer than a single draw would.
  for (int i = 0; i < n && i < engine::Random::Range(1, n + 1); ++i) {
    if (!array_ambars[i]) continue;
    array_ambars[i]->SetActive(true);
    array_ambars[i]->transform().SetLocalScale(
        engine::Vec3(engine::Random::Range(minMaxScale.x, minMaxScale.y)));
  }
}
