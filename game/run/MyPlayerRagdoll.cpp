/*
 * Animator and physics take turns at driving the rig. HitPlayer goes through RagdollModeOn, which
 * may start a timed freeze; RagdollModeOff, run on enable and on revive, cancels that freeze and
 * gives the pose back to the animator.
 */
#include "game/run/MyPlayerRagdoll.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"

void MyPlayerRagdoll::OnEnable() {
  if (thisRig) {
    if (ragdollRigidbodies.empty())
      ragdollRigidbodies = thisRig->GetComponentsInChildren<engine::Rigidbody>();
    if (ragdollColliders.empty())
      ragdollColliders = thisRig->GetComponentsInChildren<engine::Collider>();
  }
  RagdollModeOff();
}

void MyPlayerRagdoll::SetParts(bool physical) {
  for (engine::Collider* c : ragdollColliders)
    if (c) c->SetEnabled(physical);
  for (engine::Rigidbody* rb : ragdollRigidbodies)
    if (rb) rb->SetKinematic(!physical);
}

void MyPlayerRagdoll::RagdollModeOff() {
  StopRoutine("FreezeLater");
  SetParts(false);
  if (animRef) animRef->SetEnabled(true);
}

void MyPlayerRagdoll::RagdollModeOn() {
  if (animRef) animRef->SetEnabled(false);
  SetParts(true);
  if (disableRagdoll) {
    // A new hit restarts the countdown: with a 2 second delay, hits at 0 and 1.5 freeze the rig at
    // 3.5, where the older timer would have frozen it at 2.
    StopRoutine("FreezeLater");
    StartRoutine("FreezeLater", FreezeLater());
  }
}

engine::Routine MyPlayerRagdoll::FreezeLater() {
  co_await engine::Seconds(ragdollTimeToDisable);
  SetParts(false);  // the pose stays as reached; the animator stays off
}

void MyPlayerRagdoll::HitPlayer(const engine::Vec3& force, const engine::Vec3& hitPosition) {
  // The parts must be dynamic before the impulse, since kinematic bodies do not respond to forces.
  RagdollModeOn();
  auto_injuredRb = engine::NearestBody(ragdollRigidbodies, hitPosition);
  if (auto_injuredRb)
    auto_injuredRb->AddForceAtPosition(force, hitPosition, engine::ForceMode::Impulse);
}
