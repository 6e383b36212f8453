/*
 * Handles three guards: one with a taser, a motorbike rider of the stampede, and one that the boss
 * can kill. Each restores its state when enabled and works through GuardLinks, which finds the
 * runner and the director on demand and hands out the defeat reward. For the first two, defeat
 * comes in two steps: colliders and reward at once, then the fall with slow motion, animation and
 * sound after a delay. The boss guard moves itself at a speed chosen by its state and becomes a
 * ragdoll when the boss strikes it.
 */
#include "game/run/UVexalGuards.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pools/Spawner.h"
#include "engine/tweens/Tween.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyAudioManager.h"
#include "game/foundation/Timer.h"
#include "game/foundation/WaitExtansion.h"
#include "game/run/MyAttractor.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "game/run/UGameplayManager.h"
#include "game/run/UPlayerController.h"
#include "game/run/UStampedeComponent.h"

namespace guard_common {

// A link is looked up only while it is empty, so callers can call this before each use, and one
// that could not be found earlier gets another try.
void GuardLinks::Find() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  if (!runner)
    if (engine::GameObject* go = gm->auto_playerGO.get())
      runner = go->GetComponent<u_player_controller::UPlayerController>();
  if (!director)
    if (engine::GameObject* go = gm->auto_gameplayManagerGO.get())
      director = go->GetComponent<u_gameplay_manager::UGameplayManager>();
}

bool GuardLinks::StopRunner(const std::string& knockbackType, const std::string& helpType) {
  Find();
  if (!runner || runner->auto_isHitting) return false;
  // Set before the knockback, so the help type is already in place when KnockBackV2 runs.
  runner->auto_helpTypePasser = helpType;
  runner->KnockBackV2(knockbackType);
  return true;
}

void GuardLinks::Reward(engine::Transform* at, bool ambarsOnly, engine::Transform* bonusAt) {
  Find();
  if (!director) return;
  ++director->enemiesDefeated;
  // The position is set on the attractor first and the spawn is asked for after it; without an
  // attractor the director spawns the ambars and the given place plays no part.
  if (MyAttractor* attractor = director->myAttractorRef) {
    attractor->auto_spawnPos = at;
    attractor->SetAmbarsSpawnPosition(ambarsOnly);
  } else {
    director->SpawnAmbar(ambarsOnly);
  }
  if (bonusAt) director->AddBonus(0, bonusAt);
}

void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void Play(const SoundSO& s) {
  GameManager* gm = GameManager::instance.get();
  if (gm && gm->myAudioManager) gm->myAudioManager->PlaySound(s);
}

void SlowMo(float scale, float duration) {
  GameManager* gm = GameManager::instance.get();
  if (Timer* timer = gm ? gm->timerRef.get() : nullptr) timer->DoSlowMo(scale, duration);
}

namespace {
void PlayTween(engine::Tween* t) {
  if (t) t->PlayForward();
}
void Reset(engine::Tween* t) {
  if (t) t->ResetToStart();
}
void SetOn(engine::Collider* c, bool on) {
  if (c) c->SetEnabled(on);
}
engine::Transform* TransformOf(engine::GameObject* o) {
  return o ? &o->transform() : nullptr;
}
}  // namespace

}  // namespace guard_common

using namespace guard_common;

namespace u_vexal_guard {

void UVexalGuard::SetColliders(bool on) {
  SetOn(colliderHurtBox, on);
  SetOn(colliderHitBox, on);
}

void UVexalGuard::OnEnable() {
  Show(rewardGo, true);
  Show(lightingFx, false);
  // Puts the taser back in its idle pose, undoing the ready pose that OnEnemyDetected gave it in
  // an earlier use.
  if (transformHolderTaser && transformTaserIdle) {
    transformHolderTaser->transform().SetPosition(transformTaserIdle->transform().position());
    transformHolderTaser->transform().SetRotation(transformTaserIdle->transform().rotation());
  }
  Reset(tweenToPlay);
  Reset(tweenHurtColor);
  SetColliders(true);
  auto_isDefeated = false;
}

void UVexalGuard::OnEnemyDetected() {
  Show(lightingFx, true);
  Play(clipStop);
  if (transformHolderTaser && transformTaserReady) {
    transformHolderTaser->transform().SetPosition(transformTaserReady->transform().position());
    transformHolderTaser->transform().SetRotation(transformTaserReady->transform().rotation());
  }
}

void UVexalGuard::KillPlayer() {
  links.Find();
  // Tested before the colliders go off: if the runner is already being hit, this guard keeps its
  // colliders and its state.
  if (!links.runner || links.runner->auto_isHitting) return;
  SetColliders(false);
  links.StopRunner(knockbackType, helpType);
}

void UVexalGuard::Die() {
  auto_isDefeated = true;
  links.Reward(TransformOf(ambarSpawnPoint), true, TransformOf(textSpawnPoint));
  Show(rewardGo, false);
  Show(lightingFx, false);
  // Both boxes go off now and not with the fall, so they cannot register another hit during
  // animDelayTime.
  SetColliders(false);
  WaitExtansion::Wait(this, animDelayTime, [this] { PlayFallAnim(); });
}

void UVexalGuard::PlayFallAnim() {
  SlowMo(slowMoHitScale, slowMoHitDuration);
  auto_randomAnimNumber = 1;
  if (anim) {
    anim->SetInteger("DieCounter", auto_randomAnimNumber);
    anim->SetBool("isDead", true);
  }
  PlayTween(tweenToPlay);
  PlayTween(tweenHurtColor);
  Play(clipHit);
  Play(clipHurt);
}

}  // namespace u_vexal_guard

namespace u_stampede_vexal_guard {

void UStampedeVexalGuard::SetColliders(bool on) {
  SetOn(colliderHurtBox, on);
  SetOn(colliderHitBox, on);
}

void UStampedeVexalGuard::OnEnable() {
  if (asMotor && !array_clipsMoto.empty()) {
    asMotor->clip =
        array_clipsMoto[engine::Random::Range(0, static_cast<int>(array_clipsMoto.size()))];
    asMotor->Play();
  }
  Show(rewardGo, true);
  Reset(tweenDeathMoto);
  Reset(tweenCaballito);
  Reset(tweenHurtColor);
  SetColliders(true);
  auto_isCaballito = false;
  auto_isDefeated = false;
  if (animatorRef) animatorRef->SetBool("isCaballito", false);
}

void UStampedeVexalGuard::Caballito() {
  auto_isCaballito = true;
  if (animatorRef) animatorRef->SetBool("isCaballito", true);
  PlayTween(tweenCaballito);
}

void UStampedeVexalGuard::KillPlayerStamp() {
  links.Find();
  if (!links.runner || links.runner->auto_isHitting) return;
  SetColliders(false);
  links.StopRunner(knockbackType, helpType);
}

void UStampedeVexalGuard::DieMoto() {
  SetColliders(false);
  Show(rewardGo, false);
  auto_isDefeated = true;
  links.Reward(TransformOf(ambarsSpawnPoint), true, TransformOf(textSpawnPoint));
  WaitExtansion::Wait(this, animFallDelayTime, [this] { PlayFallMoto(); });
}

void UStampedeVexalGuard::PlayFallMoto() {
  SlowMo(slowMoHitScale, slowMoHitDuration);
  if (animatorRef) animatorRef->SetBool("isDead", true);
  PlayTween(tweenDeathMoto);
  PlayTween(tweenHurtColor);
  // The bike now moves at minus the room scroll speed, so it stays with the ground instead of
  // running on with the herd.
  if (stampedeCompRef) stampedeCompRef->InvertSpeed();
  Play(soundHit);
  Play(soundHurt);
  if (asMotor) asMotor->Stop();
  if (despawnerRef) despawnerRef->Despawn(3);
}

}  // namespace u_stampede_vexal_guard

namespace u_boss_vexal_guard {

void UBossVexalGuard::OnEnable() {
  // Undoes an earlier ragdoll death: the bodies must be kinematic and the animator on for the
  // animation to hold the pose again.
  for (engine::Rigidbody* rb : array_ragdollRb)
    if (rb) rb->SetKinematic(true);
  if (anim) anim->SetEnabled(true);
  isHurt = isDead = false;
  Show(rewardGo, false);
  Show(textPointsGo, false);
  Reset(tweenDieFront);
  SetOn(colliderHitDetector, true);
  Show(playerDieDetectorGo, true);
  SetOn(colliderDieByBoss, true);
  if (!auto_poolRef) auto_poolRef = &engine::Pools::Get(kPoolBossItems);
}

void UBossVexalGuard::OnUpdate() {
  // Being dead is tested first: a hurt guard that the boss then kills moves with the ground.
  velocity = isDead ? auto_deadVelocityX : isHurt ? hurtVelocityX : runVelocityX;
  transform().Translate(engine::Vec3(velocity * engine::Time::deltaTime(), 0, 0));
}

void UBossVexalGuard::HitByPlayer() {
  Show(playerDieDetectorGo, false);
  // No bonus place is passed, so Reward adds no bonus here; the points text shown below is the
  // guard's own object.
  links.Reward(TransformOf(ambarsSpawnPoint), false, nullptr);
  Show(rewardGo, false);
  Show(textPointsGo, true);
  SetOn(colliderHitDetector, false);
  SlowMo(SlowMoHitScale, SlowMoHitDuration);
  if (anim) anim->SetBool("isHurt", true);
  Play(soundSoHit);
  Play(soundSoHurt);
  isHurt = true;
}

void UBossVexalGuard::GoToSafePlace() {
  PlayTween(tweenGoSafe);
  Show(rewardGo, false);
}

void UBossVexalGuard::DieByBoss(engine::Collider& bossCollider) {
  // A second boss collider touching the guard must not strike it again or arm a second despawn.
  if (isDead) return;
  links.Find();
  auto* rooms = links.director ? links.director->bossLevelGenRef : nullptr;
  // With the rooms scrolling at 8 this gives -8, so the guard travels back with the ground;
  // without rooms OnUpdate no longer moves it.
  auto_deadVelocityX = rooms ? -rooms->scrollSpeed : 0;
  SetOn(colliderDieByBoss, false);
  Show(rewardGo, false);
  Play(soundSoDieBoss);
  // The animator has to let go before the bodies turn dynamic, or it would keep overwriting the
  // pose that physics gives them.
  if (anim) anim->SetEnabled(false);
  for (engine::Rigidbody* rb : array_ragdollRb)
    if (rb) rb->SetKinematic(false);
  const std::string& name = bossCollider.gameObject().name();
  auto_usedHitPoint = nullptr;
  // The collider's object name picks the blow, so renaming the boss's colliders changes what
  // happens here. Front is tested first: a name that holds both words counts as Front.
  if (name.find("Front") != std::string::npos) {
    auto_usedHitForce = hitForceFront;
    auto_usedHitPoint = hitPositionFront;
  } else if (name.find("Up") != std::string::npos) {
    auto_usedHitForce = hitForceUp;
    auto_usedHitPoint = hitPositionUp;
  } else {
    engine::LogWarning("Boss guard: boss collider \"{}\" names neither Up nor Front; no blow",
                       name);
  }
  if (auto_usedHitPoint) {
    const engine::Transform& p = auto_usedHitPoint->transform();
    // The hit point's forward axis gives the direction, so turning that object in the scene turns
    // the blow.
    OnHit(auto_usedHitForce * p.forward(), p.position());
  }
  isDead = true;
  WaitExtansion::Wait(this, despawnCountdown, [this] {
    if (auto_poolRef) auto_poolRef->Despawn(&gameObject());
  });
}

void UBossVexalGuard::OnHit(const engine::Vec3& force, const engine::Vec3& hitPosition) {
  auto_injuredRb = nullptr;
  float best = 0;
  for (engine::Rigidbody* rb : array_ragdollRb) {
    if (!rb) continue;
    const float d = glm::distance(rb->transform().position(), hitPosition);
    // The first body is taken whatever its distance, later ones only if strictly nearer: distances
    // 3, 1, 1 pick the second. Null entries are skipped, and with no body left no force is
    // applied.
    if (!auto_injuredRb || d < best) {
      best = d;
      auto_injuredRb = rb;
    }
  }
  if (auto_injuredRb)
    auto_injuredRb->AddForceAtPosition(force, hitPosition, engine::ForceMode::Impulse);
}

void OnTriggerEnterBoss::OnTriggerEnter(engine::Collider& other) {
  if (bossVexalRef && other.gameObject().CompareTag("Boss")) bossVexalRef->DieByBoss(other);
}

}  // namespace u_boss_vexal_guard
