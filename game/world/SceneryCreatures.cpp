/*
 * Showing the object starts idles, blinks, menu glances and clip loops, which then repeat through
 * delayed calls or through routines that start one another. Random picks are made while a
 * SceneryDraws is alive, which keeps them out of the run's sequence. Routines draw through the
 * small helpers below, whose scope has ended before the wait begins. An empty animator or head
 * reference skips that effect while the timing carries on.
 */
#include "game/world/SceneryCreatures.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/HeadLook.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tween.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyAudioManager.h"
#include "game/foundation/SoundSO.h"
#include "game/world/SceneryDraws.h"

using engine::Random;

// Draws from whichever sequence is current; a caller that must leave the run's alone holds a
// SceneryDraws around the call.
float DrawIn(const engine::Vec2& range) {
  return Random::Range(range.x, range.y);
}

namespace {

// For use inside routines: the scope lives for this one draw. Held across a co_await it would stay
// in force while other code runs and divert that code's draws too.
float SceneryDrawIn(const engine::Vec2& range) {
  SceneryDraws own;
  return DrawIn(range);
}

int SceneryRange(int min, int max) {
  SceneryDraws own;
  return Random::Range(min, max);
}

template <class T>
const T& PickOf(const std::vector<T>& list) {
  // The upper end of an integer range is excluded, so the size is a valid limit. The list must not
  // be empty; callers test that first.
  return list[Random::Range(0, static_cast<int>(list.size()))];
}

template <class T>
const T& SceneryPickOf(const std::vector<T>& list) {
  SceneryDraws own;
  return PickOf(list);
}
void Look(const engine::Ref<engine::HeadLook>& head, engine::GameObject* at) {
  if (engine::HeadLook* h = head.get()) h->SetTarget(at);
}
}  // namespace

// ---- MyPlayRandomAnim ---------------------------------------------------------------------------

void MyPlayRandomAnim::OnEnable() {
  SceneryDraws own;
  picker_.SetCount(std::max(0, numberIdleAnims));
  // Gives the picker a random previous idle at each showing instead of the one left from the last.
  if (numberIdleAnims > 0) picker_.SetLast(Random::Range(0, numberIdleAnims));
  // With playRandomly on, about half of the showings return before anything is scheduled and play
  // no idle; the next showing draws again.
  if (playRandomly && Random::Range(0, 2) == 1) return;
  CallLater("PlayRandomAnimations", DrawIn(startWaitMinMax), [this] { PlayRandomAnimations(); });
}

void MyPlayRandomAnim::PlayRandomAnimations() {
  if (numberIdleAnims <= 0) return;
  SceneryDraws own;
  // With two idles a pick without repeats would merely alternate, so below three a plain draw,
  // which may repeat, is used.
  const int a = numberIdleAnims >= 3 ? picker_.Next() : Random::Range(0, numberIdleAnims);
  // The pick counts from 0 and the animator's number from 1: five idles give 1 to 5.
  auto_randomInt = a + 1;
  if (engine::Animator* animator = anim.get()) {
    // The number is set before the trigger so that the transition it fires already sees the new
    // idle.
    animator->SetInteger("IdleCounter", auto_randomInt);
    animator->SetTrigger("PlayIdle");
  }
  // Indexed by the number from 1, so slot 0 is not used and five idles need six slots for each to
  // have a tween. Short lists and null slots are skipped.
  if (playTween && auto_randomInt < static_cast<int>(arrayTweens.size()) &&
      arrayTweens[auto_randomInt])
    arrayTweens[auto_randomInt]->PlayForward();
  if (playOnlyOnce) return;
  auto_randomTime = DrawIn(restartWaitMinMax);
  CallLater("PlayRandomAnimations", auto_randomTime, [this] { PlayRandomAnimations(); });
}

// ---- Per-copy speed and cycle offset ------------------------------------------------------------

void MyAnimSpeedMultiplier::OnEnable() {
  SceneryDraws own;
  // A draw overwrites the configured speed; that one counts only when the random switch is off or
  // the list is empty.
  if (isRandomAnimSpeed && !array_speedMultipliers.empty())
    speedMultiplier = PickOf(array_speedMultipliers);
  if (auto* a = GetComponent<engine::Animator>()) a->SetFloat("speedMulti", speedMultiplier);
}

void MyCycleOffset::OnEnable() {
  SceneryDraws own;
  if (isRandomOffset && !array_offsets.empty()) cycleOffset = PickOf(array_offsets);
  if (auto* a = GetComponent<engine::Animator>()) a->SetFloat("cycleOffset", cycleOffset);
}

// ---- myBlink ------------------------------------------------------------------------------------

void myBlink::OnEnable() {
  SceneryDraws own;
  // Two separate draws: the wait before the first blink and the interval after it, which stays the
  // same for the whole showing. Draws of 3 and 4 blink at 3, 7 and 11 seconds.
  const float first = DrawIn(openEyesWaitTime);
  CallRepeating("PlayBlink", first, DrawIn(openEyesWaitTime), [this] { PlayBlink(); });
}

void myBlink::PlayBlink() {
  if (engine::Animator* a = anim.get()) a->SetTrigger("Blink");
}

// ---- MenuBrachisHelper --------------------------------------------------------------------------

void MenuBrachisHelper::OnEnable() {
  if (engine::Animator* a = animRefFirst.get()) a->SetTrigger("GetUp");
  StartRoutine(SecondGetUp());
}

engine::Routine MenuBrachisHelper::SecondGetUp() {
  co_await engine::Seconds(secondsToWait);
  if (engine::Animator* a = animRefSecond.get()) a->SetTrigger("GetUp");
}

// ---- MenuVelosLooker ----------------------------------------------------------------------------

void MenuVelosLooker::OnEnable() {
  StartRoutine(WaitToLookPlayer());
}

engine::Routine MenuVelosLooker::WaitToLookPlayer() {
  // The left head turns first and the right one a second later, so the pair does not move in step.
  // At the end this routine starts WaitToLookVelos, which starts this one again.
  Look(lookAnimatoRef_L, lookAtPointPlayer.get());
  co_await engine::Seconds(1);
  Look(lookAnimatoRef_R, lookAtPointPlayer.get());
  co_await engine::Seconds(SceneryDrawIn(minMaxWaitTimeToPlayer));
  StartRoutine(WaitToLookVelos());
}

engine::Routine MenuVelosLooker::WaitToLookVelos() {
  // Two coin flips: the first decides whether both heads turn or just one, the second which goes
  // first or alone. With 1 and 0 the left head turns and the right follows a second later; with 0
  // and 1 only the right one turns and the left keeps its target.
  auto_randomInt = SceneryRange(0, 2);
  const int b = SceneryRange(0, 2);
  if (auto_randomInt == 1) {
    if (b == 1) {
      Look(lookAnimatoRef_R, lookAtPointLeft.get());
      co_await engine::Seconds(1);
      Look(lookAnimatoRef_L, lookAtPointRight.get());
    } else {
      Look(lookAnimatoRef_L, lookAtPointRight.get());
      co_await engine::Seconds(1);
      Look(lookAnimatoRef_R, lookAtPointLeft.get());
    }
  } else if (b == 1) {
    Look(lookAnimatoRef_R, lookAtPointLeft.get());
  } else {
    Look(lookAnimatoRef_L, lookAtPointRight.get());
  }
  co_await engine::Seconds(SceneryDrawIn(minMaxWaitTimeToVelos));
  StartRoutine(WaitToLookPlayer());
}

// ---- LookAtMe and LookMePlayer ------------------------------------------------------------------

void LookAtMe::LookMe(engine::GameObject* objToLook) {
  // Stored before the coin flip and the active test, so a call that starts no glance still
  // replaces the target.
  auto_enemyToLookAt = objToLook;
  if (isRandom && SceneryRange(0, 2) == 0) return;
  if (!gameObject().activeInHierarchy()) return;
  // A newer glance replaces the one under way, so an older one never turns the head back early.
  StopRoutine("StartLooking");
  StartRoutine("StartLooking", StartLooking());
}

engine::Routine LookAtMe::StartLooking() {
  if (!lookAnimatoRef) lookAnimatoRef = gameObject().GetComponentInChildren<engine::HeadLook>();
  Look(lookAnimatoRef, auto_enemyToLookAt.get());
  co_await engine::Seconds(lookingTime);
  Look(lookAnimatoRef, nullptr);
}

void LookMePlayer::OnEnable() {
  GameManager* gm = GameManager::instance.get();
  auto_playerRef = gm ? gm->auto_playerGO.get() : nullptr;
  engine::GameObject* player = auto_playerRef.get();
  // The LookAtMe is expected on the player's first child itself; one placed deeper is not found.
  if (!player || player->transform().childCount() == 0) return;
  auto_lookAtMeRef = player->transform().GetChild(0)->gameObject().GetComponent<LookAtMe>();
  if (LookAtMe* look = auto_lookAtMeRef.get()) look->LookMe(&gameObject());
}

// ---- MyAnimationsPlayer -------------------------------------------------------------------------

void MyAnimationsPlayer::OnUpdate() {
  if (flyingSpeed != 0) {
    engine::Transform& t = transform();
    // Flies along the object's own right axis, so turning the object steers it and a negative
    // speed flies it backwards.
    t.SetPosition(t.position() + t.right() * (flyingSpeed * engine::Time::deltaTime()));
  }
}

void MyAnimationsPlayer::PlayAnims() {
  if (gameObject().activeInHierarchy()) StartRoutine("PlayIt", PlayIt());
}

engine::Routine MyAnimationsPlayer::PlayIt() {
  // Runs without end. An empty clip list skips its cross-fade but not its wait, so each pass still
  // gives up control.
  for (;;) {
    if (anim && !arrayIdleAnimations.empty()) anim->CrossFade(SceneryPickOf(arrayIdleAnimations));
    co_await engine::Seconds(SceneryDrawIn(idleWaitMinMax));
    if (anim && !arrayFlockAnimations.empty()) anim->CrossFade(SceneryPickOf(arrayFlockAnimations));
    co_await engine::Seconds(SceneryDrawIn(flockWaitMinMax));
  }
}

// ---- HatsBlendshapes ----------------------------------------------------------------------------

void HatsBlendshapes::OnEnable() {
  hasShape_ = skinnedMeshOwner.get() != nullptr;
  // The hat's own size is read once: a hidden hat stands at weight 0, so reading it again on
  // the next showing would keep it at no size at all.
  if (hasShape_ && !hasFullScale_) {
    fullScale_ = skinnedMeshOwner->transform().localScale();
    hasFullScale_ = true;
  }
}

void HatsBlendshapes::SetWeight(float weight) {
  // A weight becomes a share of the full size: 25 gives a quarter, and values outside 0 to 100 are
  // clamped.
  if (engine::GameObject* hat = skinnedMeshOwner.get())
    hat->transform().SetLocalScale(fullScale_ * std::clamp(weight / 100.0f, 0.0f, 1.0f));
}

void HatsBlendshapes::OnLateUpdate() {
  if (!hasShape_) return;
  // Growth is counted in frames, not seconds: from 0 at speed 1 the hat reaches full size after
  // 100 frames.
  if (auto_blendValue < 100) {
    SetWeight(auto_blendValue);
    auto_blendValue += blendSpeed;
  } else {
    SetWeight(100);
  }
}

void HatsBlendshapes::OnDisable() {
  if (hasShape_) SetWeight(0);
}

// ---- Relays -------------------------------------------------------------------------------------

void MyDinosAnimationEvents::Relay(SoundSO* sound, engine::Event<>& event) {
  if (sound) {
    // The position is written into the sound object itself right before playing, so a sound shared
    // by several creatures carries the place of the last one to relay it.
    sound->Position = transform().position();
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->myAudioManager) {
      SceneryDraws own;  // the clip and pitch drawn for a footfall leave the run's draws alone
      gm->myAudioManager->PlaySound(*sound);
    }
  }
  // Outside the sound test on purpose of order: listeners are called after the sound, and also
  // when there is no sound or no audio manager.
  event.Invoke();
}

void MyPlayParticle::PlayParticle() {
  // A puff's burst scatters its particles with the scenery's draws, not the run's.
  SceneryDraws own;
  if (engine::ParticleSystem* ps = psToPlay.get()) ps->Play();
}
