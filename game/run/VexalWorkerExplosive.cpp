/*
 * Runs a pooled worker's deaths and the loose helmet and barrel that fly off afterwards. OnSpawned
 * resets a reused worker and reads the boss's throw force; contact then enters through
 * OnGetHitByPlayer or OnGetHitByBoss. The player's path ends in the helmet's Explode, while the
 * boss's paths lead to FlyBarrel, which sets its own timer for ExplodeBarrel. The deaths all pass
 * through SwitchOff, which closes both contact colliders until OnSpawned opens them again.
 */
#include "game/run/VexalWorkerExplosive.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyAudioManager.h"
#include "game/foundation/WaitExtansion.h"
#include "game/run/BossMovers.h"
#include "game/run/MyPlayerRagdoll.h"
#include "game/run/RunnerContact.h"
#include "game/run/UBossSpawner.h"
#include "game/run/UGameplayManager.h"

namespace {

void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void Play(const SoundSO& s) {
  GameManager* gm = GameManager::instance.get();
  if (gm && gm->myAudioManager) gm->myAudioManager->PlaySound(s);
}

// Puts a loose part back at its start pose, then lets it fly from rest.
void Launch(engine::GameObject* go, engine::Rigidbody* rb, const engine::Vec3& localPos,
            const engine::Vec3& worldEuler) {
  // Kinematic while it is moved, so physics does not act on the part during the teleport. Both
  // velocities are zeroed once it is dynamic again, or a reused part would add its last flight to
  // the new impulse.
  if (rb) rb->SetKinematic(true);
  Show(go, true);
  if (go) {
    go->transform().SetLocalPosition(localPos);
    go->transform().SetEulerAngles(worldEuler);
  }
  if (rb) {
    rb->SetKinematic(false);
    rb->SetVelocity(engine::Vec3(0));
    rb->SetAngularVelocity(engine::Vec3(0));
  }
}

// A uniform pick; the upper bound is exclusive, so three entries give index 0, 1 or 2. An empty
// list gives a zero vector, which means no spin.
engine::Vec3 AnyOf(const std::vector<engine::Vec3>& list) {
  if (list.empty()) return engine::Vec3(0);
  return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

}  // namespace

void WorkerExplosionHelmet::Explode() {
  if (explosionGo) explosionGo->Play();
  Play(explosionSound);
  // The launch must come before the impulses below: it makes the body dynamic and clears its
  // velocities, so a force added earlier would be lost.
  Launch(helmetGo, helmetRb, helmetStartPos, helmetStartRot);
  auto_selectedTorque = AnyOf(helmetTorque);
  if (helmetRb) {
    helmetRb->AddForce(helmetForce, engine::ForceMode::Impulse);
    helmetRb->AddTorque(auto_selectedTorque, engine::ForceMode::Impulse);
  }
}

void WorkerExplosionBarrel::FlyBarrel(const engine::Vec3& force, const engine::Vec3& hitPosition) {
  Launch(barrelGo, barrelRb, barrelGoStartPos, barrelGoStartRot);
  // The push acts at the hit point rather than the centre of mass, so an off-centre blow already
  // spins the barrel before the random torque is added.
  if (barrelRb) barrelRb->AddForceAtPosition(force, hitPosition, engine::ForceMode::Impulse);
  auto_selectedTorque = AnyOf(barrelTorque);
  if (barrelRb) barrelRb->AddTorque(auto_selectedTorque, engine::ForceMode::Impulse);
  auto_randomTime = engine::Random::Range(timeToExplode.x, timeToExplode.y);
  WaitExtansion::Wait(this, auto_randomTime, [this] { ExplodeBarrel(); });
}

void WorkerExplosionBarrel::ExplodeBarrel() {
  // The blast is moved to wherever the barrel has flown by now, then the barrel is hidden and the
  // effect played there.
  if (explosionGo && barrelGo)
    explosionGo->transform().SetPosition(barrelGo->transform().position());
  Show(barrelGo, false);
  if (explosionGo) explosionGo->Play();
  Play(explosionSound);
  ++auto_explosions;
}

// ---- The worker -----------------------------------------------------------------------------

void VexalWorkerExplosive::OnSpawned() {
  auto_isDead = false;
  auto_deaths = 0;
  Show(barrelGo, true);
  Show(explosionHelmetGo, false);
  Show(explosionBarrelGo, false);
  Show(workerMeshGo, false);
  // Off and on again, so the mesh goes through a fresh switch-on even if it was still active from
  // its last use.
  Show(workerMeshGo, true);
  if (engine::GameObject* mesh = workerMeshGo) {
    engine::Transform& t = mesh->transform();
    // The rest pose is read on the first spawn only, before any blow has moved the mesh. Reading
    // it on a later spawn would keep the pose the last throw left behind.
    if (!restKept_) {
      restKept_ = true;
      meshRestPosition_ = t.localPosition();
      meshRestRotation_ = t.localRotation();
    }
    t.SetLocalPosition(meshRestPosition_);
    t.SetLocalRotation(meshRestRotation_);
  }
  if (animRef) animRef->SetBool("isExplosive", true);
  if (colliderHitBox) colliderHitBox->SetEnabled(true);
  if (colliderHurtBoxBoss) colliderHurtBoxBoss->SetEnabled(true);
  auto_poolRef = engine::Pools::PoolOf(&gameObject());
  GameManager* gm = GameManager::instance.get();
  engine::GameObject* dgo = gm ? gm->auto_gameplayManagerGO.get() : nullptr;
  auto* d = dgo ? dgo->GetComponent<u_gameplay_manager::UGameplayManager>() : nullptr;
  // The force is copied once per spawn, so a later change in the boss spawner does not reach this
  // worker. With no director or boss spawner the previous value stays, which is 0 on a first
  // spawn.
  if (d && d->bossSpawner) auto_selectedHitForce = d->bossSpawner->auto_hitForceToUse;
}

void VexalWorkerExplosive::OnDespawned() {
  // Ends ragdoll mode on the way back to the pool; the mesh pose itself is restored by the next
  // OnSpawned.
  if (ragdollRef) ragdollRef->RagdollModeOff();
}

void VexalWorkerExplosive::SwitchOff() {
  if (colliderHitBox) colliderHitBox->SetEnabled(false);
  if (colliderHurtBoxBoss) colliderHurtBoxBoss->SetEnabled(false);
}

void VexalWorkerExplosive::OnGetHitByPlayer() {
  if (auto_isDead) return;
  SwitchOff();
  // Without a registered runner only the knockback is skipped; the worker still blows up.
  if (engine::GameObject* runner = RegisteredRunner())
    RunnerContact::KnockBack(*runner, knockbackType, helpType);
  KillWorkerWithExplosion();
  auto_isDead = true;
}

void VexalWorkerExplosive::KillWorkerWithExplosion() {
  ++auto_deaths;
  SwitchOff();
  Show(workerMeshGo, false);
  Show(explosionHelmetGo, true);
  if (helmetScriptRef) helmetScriptRef->Explode();
  // Stops the mover's run, so the dead worker no longer advances.
  if (bossMoverRef) bossMoverRef->isRunning = false;
}

bool VexalWorkerExplosive::Strike(const std::vector<engine::GameObject*>& points,
                                  const char* word) {
  if (points.empty()) {
    engine::LogWarning("Worker: no hit point for a boss blow named \"{}\"; no throw", word);
    return false;
  }
  // Kept in a member because DieByBoss takes the throw's direction and position from it.
  auto_selectedTransformHit = points[engine::Random::Range(0, static_cast<int>(points.size()))];
  DieByBoss();
  auto_isDead = true;
  return true;
}

void VexalWorkerExplosive::OnGetHitByBoss(engine::Collider& other) {
  // The object's name decides the kind of blow, as a case-sensitive substring: "AttackLeft"
  // contains "Left" and draws from the left points. A name with none of the five words leaves the
  // worker alive with his colliders on.
  const std::string& name = other.gameObject().name();
  auto has = [&name](const char* w) { return name.find(w) != std::string::npos; };
  if (has("Bite")) {
    KillWorkerWithBite();
    auto_isDead = true;
  }
  if (has("Up")) Strike(array_transformGoUp, "Up");
  if (has("Front")) Strike(array_transformGoFront, "Front");
  if (has("Left")) Strike(array_transformGoLeft, "Left");
  if (has("Right")) Strike(array_transformGoRight, "Right");
}

void VexalWorkerExplosive::KillWorkerWithBite() {
  ++auto_deaths;
  Show(barrelGo, false);
  Show(explosionBarrelGo, true);
  SwitchOff();
  Show(workerMeshGo, false);
  if (bossMoverRef) bossMoverRef->isRunning = false;
  // The bite uses the second front point, index 1, so the list needs at least two entries. On this
  // early return the worker is already counted dead and hidden, but no barrel flight or explosion
  // timer starts.
  if (array_transformGoFront.size() < 2 || !array_transformGoFront[1]) {
    engine::LogWarning("Worker: a bite needs two front hit points; the barrel stays");
    return;
  }
  const engine::Transform& p = array_transformGoFront[1]->transform();
  if (barrelScriptRef)
    barrelScriptRef->FlyBarrel(auto_selectedHitForce / barrelForceDivisor * p.forward(),
                               p.position());
}

void VexalWorkerExplosive::DieByBoss() {
  ++auto_deaths;
  // The body stays visible here, unlike in the other two deaths, because the ragdoll is what gets
  // thrown.
  Show(workerMeshGo, true);
  Show(barrelGo, false);
  Show(explosionBarrelGo, true);
  SwitchOff();
  if (bossMoverRef) bossMoverRef->isRunning = false;
  Play(deathSoundSo);
  // A chosen list entry may itself be null; the death still counts and sounds, but nothing is
  // thrown.
  if (!auto_selectedTransformHit) return;
  const engine::Transform& p = auto_selectedTransformHit->transform();
  const engine::Vec3 force = auto_selectedHitForce * p.forward();
  if (ragdollRef) ragdollRef->HitPlayer(force, p.position());
  // Body and barrel leave along the same axis from the same point. With a hit force of 30 and the
  // default divisor of 2, the body takes 30 and the barrel 15.
  if (barrelScriptRef) barrelScriptRef->FlyBarrel(force / barrelForceDivisor, p.position());
}

void VexalWorkerExplosive::TimedDespawn() {
  WaitExtansion::Wait(this, despawnTime, [this] {
    // The pool is looked up when the wait ends, not when it starts; a worker that came from no
    // pool stays in the scene.
    if (auto_poolRef) auto_poolRef->Despawn(&gameObject());
  });
}

void HurtboxEnemyBoss::OnTriggerEnter(engine::Collider& other) {
  // The tag decides whether a contact counts at all; the collider's name then decides how the
  // worker dies.
  if (workerExplosive && other.gameObject().CompareTag("Boss"))
    workerExplosive->OnGetHitByBoss(other);
}
