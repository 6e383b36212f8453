/*
 * Drives the chasing mini-bosses and their entrance set pieces through animator parameters, tweens
 * and object switches. OnEnable puts each piece back to its starting state, so a level can be
 * replayed with the same objects. PlayIntro comes next, attack triggers in the rooms call
 * TriggerAttack during the chase, and PlayOutro closes the attacks. auto_isCanAttack is the gate
 * both bosses share in form: the rex opens it in its intro, the raptors through a separate
 * EnableAttacks call.
 */
#include "game/run/MiniBosses.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tween.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyAudioManager.h"
#include "game/foundation/WaitExtansion.h"
#include "game/run/HitRelays.h"
#include "game/run/MyLevelsChecker.h"
#include "game/run/ObstacleLookAt.h"
#include "game/run/UGameplayManager.h"

namespace {

void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void PlayFromStart(engine::Tween* t) {
  if (t) t->PlayForward();
}
void Reset(engine::Tween* t) {
  if (t) t->ResetToStart();
}
void SetBool(engine::Animator* a, const char* name, bool on) {
  if (a) a->SetBool(name, on);
}
void Trigger(engine::Animator* a, const char* name) {
  if (a) a->SetTrigger(name);
}
// Rewinds the icon's tween before playing it, so a second warning runs in full instead of carrying
// on from where the last one ended.
void DangerIcon(engine::GameObject* icon, engine::Tween* tween) {
  Show(icon, true);
  Reset(tween);
  PlayFromStart(tween);
}

}  // namespace

// ---- The rex ----------------------------------------------------------------------------------

void MiniBossRex::OnEnable() {
  if (rexMover) rexMover->transform().SetPosition(startPosition);
  SetBool(animMiniBoss, "IsRun", false);
  Show(colliderGo, false);
  Show(dangerIcon, false);
  auto_isCanAttack = false;
  auto_isPaused = auto_hasLeft = false;
}

void MiniBossRex::PlayIntro() {
  auto_hasLeft = false;
  SetBool(animMiniBoss, "IsRun", true);
  PlayFromStart(tweenIntro);
  // The rex may lunge from the moment its entry starts; TriggerAttack ignores triggers before
  // this.
  auto_isCanAttack = true;
  PlayHeadstrike();
  StartLookAt();
}

void MiniBossRex::TriggerAttack() {
  if (!auto_isCanAttack) return;
  ++auto_lunges;
  PlayFromStart(tweenAttack);
  Trigger(animMiniBoss, "Attack_1");
}

void MiniBossRex::PlayOutro() {
  auto_hasLeft = true;
  PlayFromStart(tweenOutro);
  // Closes the gate, so a trigger touched after the exit has begun starts no new lunge.
  auto_isCanAttack = false;
  Show(colliderGo, false);
  StopLookAt();
  PlayRoar();
}

// Leaves auto_isCanAttack as it was, so UnPauseMiniBoss can resume the chase without another
// intro.
void MiniBossRex::PauseMiniBoss() {
  auto_isPaused = true;
  SetBool(animMiniBoss, "IsRun", false);
  Show(colliderGo, false);
}

void MiniBossRex::UnPauseMiniBoss() {
  auto_isPaused = false;
  SetBool(animMiniBoss, "IsRun", true);
  Show(colliderGo, false);
}

void MiniBossRex::ShowDangerIcon() {
  DangerIcon(dangerIcon, tweenDangerIcon);
}

void MiniBossRex::PlayHeadstrike() {
  Trigger(animMiniBoss, "PlayHead");
}

void MiniBossRex::StartLookAt() {
  if (lookAtRef) lookAtRef->StartLookProgressively(lookAtTime);
}

void MiniBossRex::StopLookAt() {
  if (lookAtRef) lookAtRef->StopLookProgressively(lookAtTime);
}

void MiniBossRex::PlayRoar() {
  Trigger(animMiniBoss, "PlayRoar");
}

// ---- The raptors ------------------------------------------------------------------------------

void MiniBossVelos::OnEnable() {
  Reset(tweenOut);
  Reset(tweenIntro);
  SetBool(animMiniBoss_up, "IsRun", false);
  SetBool(animMiniBoss_down, "IsRun", false);
  Show(colliderGo, false);
  Show(dangerIcon, false);
  auto_isCanAttack = false;
  auto_isPaused = auto_hasLeft = auto_isWarned = false;
}

// Does not open the attack gate: triggers are ignored until EnableAttacks is called.
void MiniBossVelos::PlayIntro() {
  auto_hasLeft = false;
  SetBool(animMiniBoss_up, "IsRun", true);
  SetBool(animMiniBoss_down, "IsRun", true);
  PlayFromStart(tweenIntro);
  PlayIntroAttack();
  StartLookAt();
}

void MiniBossVelos::EnableBoxCollider(bool on) {
  // A request to switch the collider on is refused while attacks are closed; a request to switch
  // it off is always honoured.
  Show(colliderGo, on && auto_isCanAttack);
}

void MiniBossVelos::TriggerAttack() {
  if (!auto_isCanAttack) return;
  // Draws 0 or 1. The warning, the lunge tween and the attack animation must all belong to the
  // same raptor, so both pointers are chosen here together.
  auto_randomAnim = engine::Random::Range(0, 2);
  engine::Animator* raptor = auto_randomAnim == 0 ? animMiniBoss_up : animMiniBoss_down;
  engine::Tween* lunge = auto_randomAnim == 0 ? tweenAttack_up : tweenAttack_down;
  Trigger(raptor, "PreAttack");
  auto_isWarned = true;
  // The raptor and its tween are captured by value: another trigger during the wait may redraw
  // auto_randomAnim, and this lunge must still go to the raptor that gave the warning.
  WaitExtansion::Wait(this, preAttackTime, [this, raptor, lunge] {
    auto_isWarned = false;
    ++auto_lunges;
    ShowDangerIcon();
    PlayFromStart(lunge);
    Trigger(raptor, "Attack_1");
  });
}

void MiniBossVelos::PlayOutro() {
  auto_hasLeft = true;
  PlayFromStart(tweenOut);
  auto_isCanAttack = false;
  Show(colliderGo, false);
  StopLookAt();
  PlayRoar();
}

void MiniBossVelos::PauseMiniBossVelos() {
  auto_isPaused = true;
  SetBool(animMiniBoss_up, "IsRun", false);
  SetBool(animMiniBoss_down, "IsRun", false);
  Show(colliderGo, false);
}

void MiniBossVelos::UnPauseMiniBossVelos() {
  auto_isPaused = false;
  SetBool(animMiniBoss_up, "IsRun", true);
  SetBool(animMiniBoss_down, "IsRun", true);
  Show(colliderGo, false);
}

void MiniBossVelos::ShowDangerIcon() {
  DangerIcon(dangerIcon, tweenDangerIcon);
}

void MiniBossVelos::PlayIntroAttack() {
  Trigger(animMiniBoss_up, "IntroAttack");
}

void MiniBossVelos::StartLookAt() {
  if (lookAtRefUp) lookAtRefUp->StartLookProgressively(lookAtTime);
}

void MiniBossVelos::StopLookAt() {
  if (lookAtRefUp) lookAtRefUp->StopLookProgressively(lookAtTime);
}

void MiniBossVelos::PlayRoar() {
  // Makes its own draw and leaves auto_randomAnim alone, which records the last attacker.
  Trigger(engine::Random::Range(0, 2) == 0 ? animMiniBoss_up : animMiniBoss_down, "PlayRoar");
}

// ---- Attack triggers --------------------------------------------------------------------------

void MiniBossAttackTrigger::OnTriggerExit(engine::Collider& other) {
  // The count stops at zero, since OnEnable may have reset it while a collider was still inside; a
  // negative count would let several colliders of one pass trigger attacks.
  if (IsRunnerCollider(other) && runnerCollidersInside_ > 0) --runnerCollidersInside_;
}

void MiniBossAttackTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!IsRunnerCollider(other)) return;
  // With three runner colliders the count goes 0, 1, 2, 3 and only the first entry gets past this
  // line. The next attack needs all of them to leave, bringing the count back to 0.
  if (runnerCollidersInside_++ > 0) return;  // the rest of the runner, passing the same trigger
  // Looked up at the first contact and then kept. If the director is not found, the pointer stays
  // null and a later pass tries again.
  if (!auto_gameplayManager) {
    GameManager* gm = GameManager::instance.get();
    engine::GameObject* go = gm ? gm->auto_gameplayManagerGO.get() : nullptr;
    auto_gameplayManager = go ? go->GetComponent<u_gameplay_manager::UGameplayManager>() : nullptr;
    if (!auto_gameplayManager) return;
    auto_levelsChecker = auto_gameplayManager->normalChecker;
    auto_miniBossRex = auto_gameplayManager->miniBossRexRef;
    auto_miniBossVelos = auto_gameplayManager->miniBossVeloRef;
  }
  if (!auto_levelsChecker) return;
  // The level checker's flags decide which boss answers, so the same trigger volume serves both
  // zones.
  if (auto_levelsChecker->auto_isMiniVelo && auto_miniBossVelos)
    auto_miniBossVelos->TriggerAttack();
  if (auto_levelsChecker->auto_isMiniRex && auto_miniBossRex) auto_miniBossRex->TriggerAttack();
}

// ---- Entrance set pieces ----------------------------------------------------------------------

void RexEntranceExplosion::OnEnable() {
  Show(fenceBroken, false);
  Show(fenceNormal, true);
  // Held kinematic so that physics does not move the car before the blast; its pose is then copied
  // from the start marker, undoing an earlier throw.
  if (carRb) carRb->SetKinematic(true);
  if (carHolder && carStartPos) {
    carHolder->transform().SetPosition(carStartPos->transform().position());
    carHolder->transform().SetRotation(carStartPos->transform().rotation());
  }
}

void RexEntranceExplosion::OnTriggerEnter(engine::Collider& other) {
  if (!IsRunnerCollider(other)) return;
  ExplodeFence();
}

void RexEntranceExplosion::ExplodeFence() {
  if (fenceExplosion) fenceExplosion->Play();
  Show(fenceNormal, false);
  Show(fenceBroken, true);
  if (asFenceBreak) asFenceBreak->Play();
  ExplodeCar();
}

void RexEntranceExplosion::ExplodeCar() {
  // Without a hit point the car stays kinematic at its start pose, though the fence still bursts.
  if (!carHitPoint) return;
  const engine::Transform& p = carHitPoint->transform();
  // The hit point supplies both the direction, along its forward axis, and the place of the push;
  // off the car's centre of mass, that also makes it spin.
  ApplyForce(carHitForce * p.forward(), p.position());
}

void RexEntranceExplosion::ApplyForce(const engine::Vec3& force, const engine::Vec3& position) {
  if (!carRb) return;
  // Must come before the impulse, because a kinematic body does not respond to forces.
  carRb->SetKinematic(false);
  carRb->AddForceAtPosition(force, position, engine::ForceMode::Impulse);
}

void VeloEntranceAttack::OnEnable() {
  Reset(tweenHit);
  if (boxCollider) boxCollider->SetEnabled(true);
}

void VeloEntranceAttack::OnTriggerEnter(engine::Collider& other) {
  if (!IsRunnerCollider(other)) return;
  Die();
}

void VeloEntranceAttack::Die() {
  // Switched off first so that the runner's other colliders do not start the fall again; OnEnable
  // switches it back on.
  if (boxCollider) boxCollider->SetEnabled(false);
  if (workerAnim) {
    // The number of the fall is set before isDead, so it is already in place when the animator
    // reacts to the death.
    workerAnim->SetInteger("DieCounter", animNumber);
    workerAnim->SetBool("isDead", true);
  }
  PlayFromStart(tweenHit);
  if (GameManager* gm = GameManager::instance.get())
    if (gm->myAudioManager) gm->myAudioManager->PlaySound(clipScream);
}
