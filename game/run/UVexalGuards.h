#pragma once
// The enemy company's guards, one kind per level type. A guard stops the runner on contact
// unless the runner is attacking; the runner's attack defeats it: the defeat counts once in
// the director's enemiesDefeated, bursts ambars (or coins) over the guard through the reward
// attractor, and the guard falls in slow motion. The boss level's guard is also killed by the
// boss, as a ragdoll thrown by the boss's blow.
//
// Contacts come through the relays of HitRelays.h, bound in the scene. Every delay here counts
// real time on the guard (it lapses if the guard is switched off first).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/pools/Pools.h"
#include "game/foundation/SoundSO.h"

namespace engine {
class Animator;
class BoxCollider;
class Collider;
class Despawner;
class Rigidbody;
class Tween;
class AudioSource;
class AudioClip;
}  // namespace engine
namespace u_gameplay_manager {
class UGameplayManager;
}
namespace u_player_controller {
class UPlayerController;
}
namespace u_stampede_component {
class UStampedeComponent;
}

namespace guard_common {
/// What the three guards share: the runner and the director, found once through the game
/// manager, and the reward of a defeat.
struct GuardLinks {
  u_player_controller::UPlayerController* runner = nullptr;
  u_gameplay_manager::UGameplayManager* director = nullptr;
  void Find();
  /// Stops the runner unless it attacks; true when it was stopped.
  bool StopRunner(const std::string& knockbackType, const std::string& helpType);
  /// enemiesDefeated + 1 and a burst over `at`; the guard bonus too when `bonusAt` is set.
  void Reward(engine::Transform* at, bool ambarsOnly, engine::Transform* bonusAt);
};
void Show(engine::GameObject* o, bool on);
void Play(const SoundSO& s);
void SlowMo(float scale, float duration);
}  // namespace guard_common

namespace u_vexal_guard {

/// A guard with a stun baton in a normal level's room.
class UVexalGuard : public engine::Component {
 public:
  engine::Animator* anim = nullptr;
  int auto_randomAnimNumber = 1;
  float animDelayTime = 0.1f;                      ///< Real seconds between the hit and the fall.
  engine::BoxCollider* colliderHurtBox = nullptr;  ///< Stops the runner.
  engine::BoxCollider* colliderHitBox = nullptr;   ///< Receives the runner's attack.
  SoundSO clipStop, clipHit, clipHurt;
  engine::GameObject* rewardGo = nullptr;
  engine::GameObject* lightingFx = nullptr;
  engine::Tween* tweenToPlay = nullptr;  ///< The fall.
  engine::Tween* tweenHurtColor = nullptr;
  engine::GameObject* transformHolderTaser = nullptr;
  engine::GameObject* transformTaserIdle = nullptr;
  engine::GameObject* transformTaserReady = nullptr;
  float slowMoHitScale = 0.3f, slowMoHitDuration = 0.5f;  ///< Duration in real seconds.
  engine::GameObject* ambarSpawnPoint = nullptr;
  engine::GameObject* textSpawnPoint = nullptr;
  std::string knockbackType = "back";
  std::string helpType;
  guard_common::GuardLinks links;
  bool auto_isDefeated = false;  ///< Read by the state dump and tests.

  void OnEnable() override;
  void OnEnemyDetected();
  void KillPlayer();
  void Die();
  void PlayFallAnim();

 private:
  void SetColliders(bool on);
};

}  // namespace u_vexal_guard

namespace u_stampede_vexal_guard {

/// A guard on a motorbike riding with the herd.
class UStampedeVexalGuard : public engine::Component {
 public:
  engine::GameObject* rewardGo = nullptr;
  float animFallDelayTime = 0.1f;  ///< Real seconds.
  engine::BoxCollider* colliderHurtBox = nullptr;
  engine::BoxCollider* colliderHitBox = nullptr;
  engine::Animator* animatorRef = nullptr;
  bool auto_isCaballito = false;
  engine::Tween* tweenDeathMoto = nullptr;
  engine::Tween* tweenHurtColor = nullptr;
  engine::Tween* tweenCaballito = nullptr;
  SoundSO soundHit, soundHurt;
  u_stampede_component::UStampedeComponent* stampedeCompRef = nullptr;
  engine::AudioSource* asMotor = nullptr;
  std::vector<std::shared_ptr<engine::AudioClip>> array_clipsMoto;
  engine::Despawner* despawnerRef = nullptr;
  float slowMoHitScale = 0.3f, slowMoHitDuration = 0.5f;
  engine::GameObject* ambarsSpawnPoint = nullptr;
  engine::GameObject* textSpawnPoint = nullptr;
  std::string knockbackType = "back";
  std::string helpType;
  guard_common::GuardLinks links;
  bool auto_isDefeated = false;

  void OnEnable() override;
  void Caballito();
  void KillPlayerStamp();
  void DieMoto();
  void PlayFallMoto();

 private:
  void SetColliders(bool on);
};

}  // namespace u_stampede_vexal_guard

namespace u_boss_vexal_guard {

inline constexpr const char* kPoolBossItems = "PoolBossItems";

/// A guard running at the runner in a boss level.
class UBossVexalGuard : public engine::Component {
 public:
  engine::GameObject* rewardGo = nullptr;
  engine::GameObject* textPointsGo = nullptr;
  engine::BoxCollider* colliderHitDetector = nullptr;
  engine::GameObject* playerDieDetectorGo = nullptr;
  engine::BoxCollider* colliderDieByBoss = nullptr;
  std::vector<engine::Rigidbody*> array_ragdollRb;
  engine::Rigidbody* auto_injuredRb = nullptr;
  float hitForceUp = 12, hitForceFront = 12;
  engine::GameObject* hitPositionUp = nullptr;
  engine::GameObject* hitPositionFront = nullptr;
  engine::Animator* anim = nullptr;
  engine::GameObject* ambarsSpawnPoint = nullptr;
  engine::Tween* tweenDieFront = nullptr;
  engine::Tween* tweenGoSafe = nullptr;
  SoundSO soundSoHit, soundSoHurt, soundSoDieBoss;
  float hurtVelocityX = -4, runVelocityX = -2, auto_deadVelocityX = -2;
  float SlowMoHitScale = 0.3f, SlowMoHitDuration = 0.5f;
  bool isHurt = false, isDead = false;
  float velocity = 0;
  float auto_usedHitForce = 0;
  engine::GameObject* auto_usedHitPoint = nullptr;
  engine::Pool* auto_poolRef = nullptr;
  float despawnCountdown = 3;  ///< Real seconds.
  guard_common::GuardLinks links;

  void OnEnable() override;
  void OnUpdate() override;
  void HitByPlayer();
  void GoToSafePlace();
  void DieByBoss(engine::Collider& bossCollider);
  void OnHit(const engine::Vec3& force, const engine::Vec3& hitPosition);
};

/// Relay on the boss guard's boss volume.
class OnTriggerEnterBoss : public engine::Component {
 public:
  UBossVexalGuard* bossVexalRef = nullptr;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace u_boss_vexal_guard
