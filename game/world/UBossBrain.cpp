/*
 * Drives a boss by pairing scene tweens with animator parameters. The lane in currentLine links
 * the calls: OnReset changes it and OnAttack picks its tween from it. An unset tween or animator
 * is skipped, so a partly wired boss still plays the rest.
 */
#include "game/world/UBossBrain.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/tweens/Tween.h"

namespace {
void Restart(const engine::Ref<engine::Tween>& t) {
  if (t) t->PlayForward();
}
}  // namespace

void UBossBrain::OnEntrance() {
  Restart(tweenEntrance);
}

void UBossBrain::PlayExtraTween() {
  Restart(tweenExtra);
}

void UBossBrain::OnIdle() {
  engine::Animator* a = anim.get();
  if (!a) return;
  // With three idles the call is Range(1, 4), which gives 1, 2 or 3. The counter is set before the
  // trigger so that the transition sees the new choice.
  if (idlesNumber > 1) a->SetInteger("IdleCounter", engine::Random::Range(1, idlesNumber + 1));
  a->SetTrigger("Idle");
}

void UBossBrain::OnAttack() {
  // A lane outside -1..1 selects no tween, and the extra tween is then skipped too, but the attack
  // animation still plays.
  const engine::Ref<engine::Tween>* lane = currentLine == 1    ? &tweenAttackR
                                           : currentLine == 0  ? &tweenAttackM
                                           : currentLine == -1 ? &tweenAttackL
                                                               : nullptr;
  if (lane) {
    Restart(*lane);
    if (playExtraTween) Restart(tweenExtra);
  }
  if (engine::Animator* a = anim.get()) a->SetTrigger("Attack");
}

void UBossBrain::OnReset() {
  // From the middle the boss goes to the side it did not visit last. auto_pastSideInt starts at 0,
  // so the first move is to the left; it then holds -1 and the next move from the middle goes
  // right.
  if (currentLine == 0) {
    if (auto_pastSideInt != -1) {
      Restart(tweenResetToL);
      currentLine = -1;
    } else {
      Restart(tweenResetToR);
      currentLine = 1;
    }
    auto_pastSideInt = currentLine;
  } else if (currentLine == 1 || currentLine == -1) {
    // Coming back to the middle changes only the lane number and leaves auto_pastSideInt alone,
    // since the next side is chosen from it.
    currentLine = 0;
  }
}

void UBossBrain::OnStartRun() {
  if (engine::Animator* a = anim.get()) a->SetBool("IsRun", true);
}

void UBossBrain::OnStartEating() {
  if (engine::Animator* a = anim.get()) a->SetBool("IsEat", true);
}

void UBossBrain::OnStopEating() {
  if (engine::Animator* a = anim.get()) a->SetBool("IsEat", false);
}
