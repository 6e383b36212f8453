#pragma once
// Scenery creatures that look alive: random idles, per-copy speeds and cycle offsets, blinks,
// a second animal that gets up later, heads that turn toward the runner or each other, a
// flying creature's clip loop, a hat whose blend grows in, and relays that turn animation
// events into sounds and scene events. Every wait is in game time and ends when the object is
// switched off; each behaviour starts anew at every showing (pooled objects included).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/util/NoRepeatPicker.h"

namespace engine {
class Animator;
class ClipPlayer;
class HeadLook;
class ParticleSystem;
class Tween;
}  // namespace engine
struct SoundSO;

/// A uniform draw between the two ends of a range, both included.
float DrawIn(const engine::Vec2& range);

class MyPlayRandomAnim : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Vec2 startWaitMinMax{1, 3}, restartWaitMinMax{3, 6};
  int numberIdleAnims = 5;
  bool playTween = false, playRandomly = false, playOnlyOnce = false;
  std::vector<engine::Tween*> arrayTweens;  ///< By idle number.
  int auto_randomInt = 0;
  float auto_randomTime = 0;

  void OnEnable() override;
  void OnDisable() override { CancelCalls(); }
  void PlayRandomAnimations();

 private:
  engine::NoRepeatPicker picker_;
};

class MyAnimSpeedMultiplier : public engine::Component {
 public:
  std::vector<float> array_speedMultipliers{0.9f, 1.0f, 1.1f};
  bool isRandomAnimSpeed = true;
  float speedMultiplier = 1;
  void OnEnable() override;
};

class MyCycleOffset : public engine::Component {
 public:
  std::vector<float> array_offsets{0, 0.25f, 0.5f, 0.75f};
  bool isRandomOffset = true;
  float cycleOffset = 0;
  void OnEnable() override;
};

class myBlink : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Vec2 openEyesWaitTime{2, 5};
  void OnEnable() override;
  void OnDisable() override { CancelCalls("PlayBlink"); }
  void PlayBlink();
};

class MenuBrachisHelper : public engine::Component {
 public:
  engine::Ref<engine::Animator> animRefFirst, animRefSecond;
  float secondsToWait = 1;
  void OnEnable() override;

 private:
  engine::Routine SecondGetUp();
};

class MenuVelosLooker : public engine::Component {
 public:
  engine::Ref<engine::HeadLook> lookAnimatoRef_L, lookAnimatoRef_R;
  engine::Ref<engine::GameObject> lookAtPointPlayer, lookAtPointLeft, lookAtPointRight;
  engine::Vec2 minMaxWaitTimeToPlayer{5, 10}, minMaxWaitTimeToVelos{3, 5};
  int auto_randomInt = 0;
  void OnEnable() override;

 private:
  engine::Routine WaitToLookPlayer();
  engine::Routine WaitToLookVelos();
};

/// Turns a model's head toward an object for `lookingTime`. With no head-look set it takes the
/// first one under its object when it looks (the runner's mover holds whichever model it spawned).
class LookAtMe : public engine::Component {
 public:
  engine::Ref<engine::HeadLook> lookAnimatoRef;
  engine::Ref<engine::GameObject> auto_enemyToLookAt;
  bool isRandom = false;
  float lookingTime = 2;
  void LookMe(engine::GameObject* objToLook);

 private:
  engine::Routine StartLooking();
};

/// On scenery that draws the runner's glance: nothing when there is no runner or no LookAtMe.
class LookMePlayer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> auto_playerRef;
  engine::Ref<LookAtMe> auto_lookAtMeRef;
  void OnEnable() override;
};

class MyAnimationsPlayer : public engine::Component {
 public:
  float flyingSpeed = 0;
  engine::Ref<engine::ClipPlayer> anim;
  std::vector<std::string> arrayIdleAnimations, arrayFlockAnimations;
  engine::Vec2 idleWaitMinMax{2, 4}, flockWaitMinMax{2, 4};
  void OnEnable() override { PlayAnims(); }
  void OnUpdate() override;
  void PlayAnims();

 private:
  engine::Routine PlayIt();
};

/// Grows a hat in: the hat model's scale stands for its first blend shape (0..100).
class HatsBlendshapes : public engine::Component {
 public:
  engine::Ref<engine::GameObject> skinnedMeshOwner;
  float blendSpeed = 1;
  float auto_blendValue = 0;
  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  void SetWeight(float weight);
  engine::Vec3 fullScale_{1};
  bool hasShape_ = false;
  bool hasFullScale_ = false;
};

/// The sound and event relay of a dinosaur's or a character's animation events.
class MyDinosAnimationEvents : public engine::Component {
 public:
  SoundSO* soundStep = nullptr;
  SoundSO* soundIdle = nullptr;
  SoundSO* soundRoar = nullptr;
  SoundSO* soundAttack = nullptr;
  engine::Event<> OnStepEvent, OnIdleEvent, OnRoarEvent, OnAttackEvent, OnAttackFinishedEvent,
      OnExtra_1, OnExtra_2;
  void OnStep() { Relay(soundStep, OnStepEvent); }
  void OnIdle() { Relay(soundIdle, OnIdleEvent); }
  void OnRoar() { Relay(soundRoar, OnRoarEvent); }
  void OnAttack() { Relay(soundAttack, OnAttackEvent); }
  void OnAttackFinished() { OnAttackFinishedEvent.Invoke(); }
  void OnExtraEvent_1() { OnExtra_1.Invoke(); }
  void OnExtraEvent_2() { OnExtra_2.Invoke(); }

 protected:
  void Relay(SoundSO* sound, engine::Event<>& event);
};

/// The same relay on a character model, without the two extra events.
class MyPlayersAnimationEvents : public MyDinosAnimationEvents {};

class MyOnRoar : public engine::Component {
 public:
  engine::Event<> OnRoarEvent;
  void OnRoar() { OnRoarEvent.Invoke(); }
};

class MyPlayParticle : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> psToPlay;
  void PlayParticle();
};

class MyOnBecameVisible : public engine::Component {
 public:
  engine::Event<> eventToSendOnVisible, eventToSendOnInvisible;
  void OnBecameVisible() override { eventToSendOnVisible.Invoke(); }
  void OnBecameInvisible() override { eventToSendOnInvisible.Invoke(); }
};
