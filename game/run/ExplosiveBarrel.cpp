/*
 * Explode swaps the intact barrel for its explosion and plays the sound; OnEnable restores the
 * intact look, so a barrel switched on again can burst again.
 */
#include "game/run/ExplosiveBarrel.h"

#include <algorithm>
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/tweens/Tween.h"
#include "game/run/RunSounds.h"
#include "game/run/RunnerContact.h"

void ExplosiveBarrel::OnEnable() {
  if (explosionGo) explosionGo->SetActive(false);
  if (barrelGo) barrelGo->SetActive(true);
}

void ExplosiveBarrel::Explode() {
  if (explosionGo) explosionGo->SetActive(true);
  if (barrelGo) barrelGo->SetActive(false);
  PlayRunSound(explosionSound);
}
