#pragma once
// The mini-bosses of two zones' normal levels, chasing the runner for the whole level: a rex
// in the rex zone (MiniBossRex) and a pair of raptors, one upper and one lower, in the velo
// zone (MiniBossVelos). The director starts their entry with the level's run, pauses and
// resumes them around a death and plays their exit when the level finishes; attack triggers
// in the rooms (MiniBossAttackTrigger) make them lunge at the runner. Two entrance set pieces
// go with them: RexEntranceExplosion bursts a fence and throws a car, VeloEntranceAttack
// makes a worker fall.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/foundation/SoundSO.h"

namespace engine {
class Animator;
class AudioSource;
class BoxCollider;
class ParticleSystem;
class Rigidbody;
class Tween;
}  // namespace engine
class ObstacleLookAt;
class MyLevelsChecker;
namespace u_gameplay_manager {
class UGameplayManager;
}

class MiniBossRex : public engine::Component {
 public:
  engine::GameObject* rexMover = nullptr;  ///< Put back at startPosition when switched on.
  engine::Vec3 startPosition{0, 0, 0};
  engine::GameObject* colliderGo = nullptr;
  engine::Animator* animMiniBoss = nullptr;
  ObstacleLookAt* lookAtRef = nullptr;
  float lookAtTime = 3;  ///< Game seconds of the head's blend.
  engine::Tween* tweenIntro = nullptr;
  engine::Tween* tweenAttack = nullptr;
  engine::Tween* tweenOutro = nullptr;
  bool auto_isCanAttack = false;
  engine::GameObject* dangerIcon = nullptr;
  engine::Tween* tweenDangerIcon = nullptr;
  int auto_lunges = 0;         ///< Read by tests.
  bool auto_isPaused = false;  ///< Stopped by the runner's death (for the state dump).
  bool auto_hasLeft = false;   ///< Its exit played (for the state dump).

  void OnEnable() override;
  void PlayIntro();
  void PlayOutro();
  void PauseMiniBoss();
  void UnPauseMiniBoss();
  void TriggerAttack();
  void ShowDangerIcon();
  void PlayHeadstrike();
  void StartLookAt();
  void StopLookAt();
  void PlayRoar();
};

class MiniBossVelos : public engine::Component {
 public:
  engine::GameObject* colliderGo = nullptr;
  engine::Animator* animMiniBoss_up = nullptr;
  engine::Animator* animMiniBoss_down = nullptr;
  ObstacleLookAt* lookAtRefUp = nullptr;
  float lookAtTime = 3;
  float preAttackTime = 0.5f;  ///< Real seconds between the warning and the lunge.
  engine::Tween* tweenIntro = nullptr;
  engine::Tween* tweenAttack_up = nullptr;
  engine::Tween* tweenAttack_down = nullptr;
  engine::Tween* tweenOut = nullptr;
  int auto_randomAnim = 0;  ///< 0 upper, 1 lower.
  bool auto_isCanAttack = false;
  engine::GameObject* dangerIcon = nullptr;
  engine::Tween* tweenDangerIcon = nullptr;
  int auto_lunges = 0;         ///< Read by tests.
  bool auto_isPaused = false;  ///< Stopped by the runner's death (for the state dump).
  bool auto_hasLeft = false;   ///< Its exit played (for the state dump).
  bool auto_isWarned = false;  ///< A lunge is warned and not yet under way.

  void OnEnable() override;
  void PlayIntro();
  void PlayOutro();
  void PauseMiniBossVelos();
  void UnPauseMiniBossVelos();
  void TriggerAttack();
  void EnableAttacks() { auto_isCanAttack = true; }
  void EnableBoxCollider(bool on);
  void ShowDangerIcon();
  void PlayIntroAttack();
  void StartLookAt();
  void StopLookAt();
  void PlayRoar();
};

/// A trigger volume in the normal rooms: the level's mini-boss lunges when the runner touches
/// it (once as the runner passes, though its colliders enter one by one).
class MiniBossAttackTrigger : public engine::Component {
 public:
  u_gameplay_manager::UGameplayManager* auto_gameplayManager = nullptr;
  MyLevelsChecker* auto_levelsChecker = nullptr;
  MiniBossRex* auto_miniBossRex = nullptr;
  MiniBossVelos* auto_miniBossVelos = nullptr;
  void OnEnable() override { runnerCollidersInside_ = 0; }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  int runnerCollidersInside_ = 0;
};

class RexEntranceExplosion : public engine::Component {
 public:
  engine::GameObject* fenceNormal = nullptr;
  engine::GameObject* fenceBroken = nullptr;
  engine::ParticleSystem* fenceExplosion = nullptr;
  engine::AudioSource* asFenceBreak = nullptr;
  engine::GameObject* carHolder = nullptr;
  engine::GameObject* carStartPos = nullptr;
  engine::Rigidbody* carRb = nullptr;
  engine::GameObject* carHitPoint = nullptr;
  float carHitForce = 400;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void ExplodeFence();
  void ExplodeCar();
  void ApplyForce(const engine::Vec3& force, const engine::Vec3& position);
};

class VeloEntranceAttack : public engine::Component {
 public:
  engine::BoxCollider* boxCollider = nullptr;
  engine::Animator* workerAnim = nullptr;
  engine::Tween* tweenHit = nullptr;
  SoundSO clipScream;
  int animNumber = 1;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Die();
};
