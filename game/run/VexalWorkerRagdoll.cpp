/*
 * Switches worker ragdolls between animation and physics, and picks a random head for a worker. A
 * spawned ragdoll is set up by onSpawnerSpawn and hung with OnMagnet, after which HoldMagnet keeps
 * its magnet bone in place on each step. OnFlyRagdoll sends the latest one to OnDie, which frees
 * the bones, applies the blow and starts the timed return. SetDynamic and SetAnimator are used as
 * a pair: bones are dynamic with the animator off, or kinematic with it on.
 */
#include "game/run/VexalWorkerRagdoll.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pools/Spawner.h"

// ---- VexalWorkerFaceChange ----------------------------------------------------------------------

void VexalWorkerFaceChange::OnEnable() {
  // Every head is hidden first, so at most one shows afterwards; a null entry that is drawn leaves
  // the worker without a head.
  for (engine::GameObject* head : array_headsGo)
    if (head) head->SetActive(false);
  if (array_headsGo.empty()) return;
  // The faces take their own sequence, so a worker's look never shifts the run's draws.
  static engine::RandomSequence faces(0x9E3779B9u);
  engine::RandomSequence::Scope own(faces);
  auto_randomIndex = engine::Random::Range(0, static_cast<int>(array_headsGo.size()));
  if (engine::GameObject* head = array_headsGo[auto_randomIndex]) head->SetActive(true);
}

// ---- Bodies -------------------------------------------------------------------------------------

void WorkerRagdollBodies::Rest() {
  // The search runs only while the list is empty, so a list filled in beforehand is kept and later
  // switch-ons reuse the first result.
  if (listRigidbodies.empty())
    listRigidbodies = gameObject().GetComponentsInChildren<engine::Rigidbody>(true);
  SetDynamic(false);
  SetAnimator(true);
}

void WorkerRagdollBodies::SetAnimator(bool on) {
  if (animRef) animRef->SetEnabled(on);
}

void WorkerRagdollBodies::SetDynamic(bool dynamic) {
  // Going kinematic also ends the hang, otherwise HoldMagnet would go on overriding the animator's
  // pose of that bone.
  if (!dynamic) hanging_ = false;
  // A bone's own collider gives it its shape while it moves on its own.
  for (engine::Rigidbody* rb : listRigidbodies) {
    if (!rb) continue;
    if (auto* c = rb->GetComponent<engine::Collider>()) c->SetEnabled(dynamic);
    rb->SetKinematic(!dynamic);
  }
}

void WorkerRagdollBodies::OnMagnet() {
  SetAnimator(false);
  SetDynamic(true);
  if (!boneMagnetRigidbody) return;
  // Must follow SetDynamic(true), which has just made this bone dynamic along with the rest.
  boneMagnetRigidbody->SetKinematic(true);
  const engine::Transform& self = transform();
  const engine::Transform& bone = boneMagnetRigidbody->transform();
  const engine::Quat toSelf = glm::inverse(self.rotation());
  // The bone's pose is stored in the ragdoll's own axes. With an unrotated ragdoll at (0,1,0) and
  // the bone at (0,3,0), the offset is (0,2,0); once the ragdoll moves to (5,1,0), HoldMagnet puts
  // the bone at (5,3,0).
  heldPosition_ = toSelf * (bone.position() - self.position());
  heldRotation_ = toSelf * bone.rotation();
  hanging_ = true;
}

void WorkerRagdollBodies::HoldMagnet() {
  // The kinematic test is what releases a thrown ragdoll: OnDie makes the bone dynamic but leaves
  // hanging_ set, and without the test the bone would be pulled back on every step.
  if (!hanging_ || !boneMagnetRigidbody || !boneMagnetRigidbody->isKinematic()) return;
  engine::Transform& bone = boneMagnetRigidbody->transform();
  const engine::Transform& self = transform();
  bone.SetPosition(self.position() + self.rotation() * heldPosition_);
  bone.SetRotation(self.rotation() * heldRotation_);
}

// ---- VexalWorkerRagdoll -------------------------------------------------------------------------

void VexalWorkerRagdoll::OnDisable() {
  SetDynamic(false);
  SetAnimator(true);
  StopRoutine("BackOnParent");
}

void VexalWorkerRagdoll::Hit(const engine::Vec3& force, const engine::Vec3& hitPosition) {
  if (engine::Rigidbody* nearest = engine::NearestBody(listRigidbodies, hitPosition))
    nearest->AddForceAtPosition(force, hitPosition, engine::ForceMode::Impulse);
}

void VexalWorkerRagdoll::OnDie() {
  SetAnimator(false);
  // Bodies must be dynamic before Hit, since an impulse does not move a kinematic one.
  SetDynamic(true);
  if (hitPointTransform)
    Hit(hitPointTransform->transform().forward() * hitForce,
        hitPointTransform->transform().position());
  if (flyParent) transform().SetParent(&flyParent->transform(), true);
  // A second throw restarts the one-second wait instead of leaving two returns running.
  StopRoutine("BackOnParent");
  if (gameObject().activeInHierarchy()) StartRoutine("BackOnParent", BackOnParent());
}

engine::Routine VexalWorkerRagdoll::BackOnParent() {
  co_await engine::Seconds(1);
  // The origin is that of the current parent, so without a fly parent the body returns to the
  // parent it already had.
  transform().SetLocalPosition(engine::Vec3(0));
  // Back on his animator, the bones follow it again rather than fight it.
  SetDynamic(false);
  SetAnimator(true);
}

// ---- WorkerRagdollMenu --------------------------------------------------------------------------

void WorkerRagdollMenu::OnDisable() {
  SetDynamic(false);
  SetAnimator(true);
}

// ---- MyRagdollSpawner ---------------------------------------------------------------------------

void MyRagdollSpawner::OnEnable() {
  if (!spawnerRef) return;
  spawnerRef->SetEnabled(true);
  // The token is kept so OnDisable can remove this listener; otherwise each switch-on would add
  // another and a spawn would be handled several times.
  token_ = spawnerRef->onSpawn.AddListener([this](engine::GameObject* go) { onSpawnerSpawn(go); });
}

void MyRagdollSpawner::OnDisable() {
  if (spawnerRef) spawnerRef->onSpawn.RemoveListener(token_);
}

void MyRagdollSpawner::SpawnRagdoll() {
  if (spawnerRef) spawnerRef->Play();
}

void MyRagdollSpawner::onSpawnerSpawn(engine::GameObject* spawned) {
  auto_spawnedGo = spawned;
  VexalWorkerRagdoll* ragdoll = spawned ? spawned->GetComponent<VexalWorkerRagdoll>() : nullptr;
  // Overwritten on every spawn, even with null, so a spawned object without a ragdoll leaves
  // OnFlyRagdoll nothing to throw.
  auto_ragdollRef = ragdoll;
  if (!ragdoll) return;
  ragdoll->hitForce = hitForce;
  ragdoll->hitPointTransform = hitPoint;
  ragdoll->flyParent = flyParent;
  // Relies on the ragdoll's OnEnable having run already: Rest fills the body list that OnMagnet
  // works on, and running later it would undo the hang.
  ragdoll->OnMagnet();
}

void MyRagdollSpawner::OnFlyRagdoll() {
  if (VexalWorkerRagdoll* ragdoll = auto_ragdollRef.get()) ragdoll->OnDie();
}
