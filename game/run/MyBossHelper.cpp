/*
 * Plays the boss animations at two levels: MyBossComponent handles one animated boss with its
 * attacks, colliders and head look, and MyBossHelper passes run commands to a group of them and
 * plays the shared intro and finish tweens. Each attack has to be allowed by EnableAttackAbility,
 * because Attack withdraws the permission again.
 */
#include "game/run/MyBossHelper.h"

#include "engine/anim/Animator.h"
#include "engine/anim/HeadLook.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tween.h"
#include "game/foundation/GameManager.h"

namespace {
void SetBool(engine::Animator* a, const char* name, bool on) {
  if (a) a->SetBool(name, on);
}
void Trigger(engine::Animator* a, const char* name) {
  if (a) a->SetTrigger(name);
}
}  // namespace

// ---- MyBossComponent ------------------------------------------------------------------------

void MyBossComponent::EnableAttackAbility() {
  auto_canAttack = true;
  // The look target is refreshed before StartLookAt hands it to the head; without a game manager
  // the previous target is kept.
  if (GameManager* gm = GameManager::instance.get())
    auto_playerLookAt = gm->auto_playerLookAtPoint.get();
  StartLookAt();
}

void MyBossComponent::DisableAttackAbility() {
  auto_canAttack = false;
  StopLookAt();
}

void MyBossComponent::OnPlayRoar() {
  Trigger(animatorRef, "PlayRoar");
}

void MyBossComponent::StartRun() {
  SetBool(animatorRef, "IsRun", true);
  if (psRunningDust) psRunningDust->Play();
}

void MyBossComponent::StopRun() {
  SetBool(animatorRef, "IsRun", false);
  if (psRunningDust) psRunningDust->Stop();
}

void MyBossComponent::PlayRunExtra() {
  if (isHaveRunExtra) SetBool(animatorRef, "PlayRunExtra", true);
}

void MyBossComponent::StopRunExtra() {
  if (isHaveRunExtra) SetBool(animatorRef, "PlayRunExtra", false);
}

// The number must be 1, 2 or 3, as it indexes the trigger names directly.
void MyBossComponent::Attack(int number) {
  if (!auto_canAttack) return;
  static const char* const kTriggers[3] = {"Attack_1", "Attack_2", "Attack_3"};
  Trigger(animatorRef, kTriggers[number - 1]);
  // Attack 2 switches on the collider at index 1 and switches off those at 0 and 2. With fewer
  // than three entries the colliders are left untouched.
  if (array_collidersGo.size() >= 3)
    for (int i = 0; i < 3; ++i)
      if (array_collidersGo[i]) array_collidersGo[i]->SetActive(i == number - 1);
  // One permission buys one attack: further calls do nothing until EnableAttackAbility runs again.
  auto_canAttack = false;
  StopLookAt();
}

void MyBossComponent::OnAttack_Random() {
  // The upper bound is exclusive, so this draws 1, 2 or 3, the range Attack accepts.
  auto_myRandomInt = engine::Random::Range(1, 4);
  Attack(auto_myRandomInt);
}

void MyBossComponent::StartLookAt() {
  if (lookAnimatoRef) lookAnimatoRef->SetTarget(auto_playerLookAt);
}

void MyBossComponent::StopLookAt() {
  // A null target releases the head; auto_playerLookAt is kept, so StartLookAt can aim at it
  // again.
  if (lookAnimatoRef) lookAnimatoRef->SetTarget(nullptr);
}

// ---- MyBossHelper ---------------------------------------------------------------------------

void MyBossHelper::OnEnable() {
  if (tweenFinish) tweenFinish->ResetToStart();
  if (tweenIntro) tweenIntro->ResetToStart();
}

void MyBossHelper::OnDisable() {
  if (tweenFinish) tweenFinish->SetEnabled(false);
  if (tweenIntro) tweenIntro->SetEnabled(false);
}

void MyBossHelper::OnStartRun() {
  if (tweenIntro) tweenIntro->PlayForward();
  for (MyBossComponent* c : array_bossComponentsRefs)
    if (c) c->StartRun();
}

// Sets the bosses running again without replaying the intro tween, unlike OnStartRun.
void MyBossHelper::OnRestartRun() {
  for (MyBossComponent* c : array_bossComponentsRefs)
    if (c) c->StartRun();
}

void MyBossHelper::OnStopRun() {
  for (MyBossComponent* c : array_bossComponentsRefs)
    if (c) c->StopRun();
}

void MyBossHelper::OnPlayExtraRun() {
  for (MyBossComponent* c : array_bossComponentsRefs)
    if (c) c->PlayRunExtra();
}

void MyBossHelper::OnStopExtraRun() {
  for (MyBossComponent* c : array_bossComponentsRefs)
    if (c) c->StopRunExtra();
}

void MyBossHelper::OnFinishRun() {
  if (tweenFinish) tweenFinish->PlayForward();
}

void MyBossHelper::PlayFinalRoar() {
  if (bossToPlayFinalRoar) bossToPlayFinalRoar->OnPlayRoar();
}

void MyBossHelper::DisableLookAt() {
  for (MyBossComponent* c : array_bossComponentsRefs)
    if (c) c->StopLookAt();
}
