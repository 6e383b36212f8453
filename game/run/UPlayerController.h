#pragma once
// The runner: one component on the runner object of the gameplay scene. The runner stays near
// world X = -5 while the rooms scroll toward it; it moves only up and down (jump, fall) and
// sideways between lanes along world Z. It builds the chosen character's model, answers
// swipes, the on-screen buttons and the keys, checks the ground and drives the world's
// gravity, feeds the character's animator, and takes hits: a hit costs a life, a hit with
// lives left gives 3 s of invulnerability (real time), the last hit kills it with a ragdoll
// blow and hands over to the run director, which may revive it later.
//
// References are set by the runner template and the scene builder; a missing one is skipped.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/SoundSO.h"

namespace engine {
class Animator;
class AudioSource;
class BoxCollider;
class HeadLook;
class ParticleSystem;
class Rigidbody;
class SphereCollider;
class Tween;
}  // namespace engine
class FastSwipeController;
class MyPlayerRagdoll;
class MyPlayLookBack;
namespace u_skin_changer {
class USkinChanger;
}
namespace u_gameplay_manager {
class UGameplayManager;
}

namespace u_player_controller {

class UPlayerController : public engine::Component {
 public:
  // ---- Input and control -------------------------------------------------------------------
  FastSwipeController* swipeControllerRef = nullptr;
  bool auto_isNormalControls = false;  ///< Lane-less: left swipe does nothing, right attacks.
  /// Gates the keys and the lane moves (a lane move before a segment starts or during its exit
  /// fade would keep the runner off the centre for the whole next segment).
  bool auto_isControlsEnabled = false;

  // ---- Character ---------------------------------------------------------------------------
  std::vector<PlayersSO> array_playersSO;
  PlayersSO auto_currentPlayerSO;
  std::string auto_charPlayWith;
  engine::GameObject* auto_playerGO = nullptr;  ///< The spawned model.
  engine::GameObject* dummyGO = nullptr;        ///< Placeholder removed at spawn.
  engine::GameObject* playerMoverGo = nullptr;  ///< Parent of the model.
  engine::GameObject* playerLookAtPoint = nullptr;
  std::vector<engine::GameObject*> array_lookBackPoints;
  engine::Animator* auto_animator = nullptr;
  MyPlayerRagdoll* auto_playerRagdollRef = nullptr;
  engine::HeadLook* auto_lookAt = nullptr;
  MyPlayLookBack* auto_lookAnimatorRef = nullptr;
  u_skin_changer::USkinChanger* auto_skinChangerRef = nullptr;
  engine::Rigidbody* auto_rb = nullptr;
  engine::SphereCollider* auto_collider = nullptr;

  // ---- State -------------------------------------------------------------------------------
  bool canDie = true;
  bool auto_isDead = false, auto_isKnocked = false;
  bool auto_isGrounded = false;
  bool auto_jumpRequest = false;
  bool enableDoubleJump = false, canDoubleJump = false;
  bool auto_canSlide = false, auto_isSliding = false;
  bool hyperDown = false;
  bool auto_canHit = false, auto_isHitting = false;
  bool auto_canDodge = false, auto_isDodging = false;
  bool isEnemyDetectedL = false, isEnemyDetectedR = false;
  float auto_xVelocityHelper = 0;   ///< "BlendXVelocity": 0 standing, 1 running.
  std::string auto_helpTypePasser;  ///< Help picture for the next death.

  // ---- Lanes -------------------------------------------------------------------------------
  std::vector<float> array_lanesZPos;  ///< World Z of lanes 0..4; 2 is the centre.
  int currentLaneIndex = 2, auto_preCurrentLane = 2;
  /// Lowest and highest lane index allowed: the middle three from the start (a lane move
  /// before the director first sets them must not reach the outer lanes).
  engine::Vec2 auto_linesClamp{1, 3};
  float laneMoveSpeed = 20;
  float auto_destinationZPos = 0, auto_currentZPos = 0;
  engine::Tween* tweenMoveLeft = nullptr;
  engine::Tween* tweenMoveRight = nullptr;

  // ---- Jump, slide and ground --------------------------------------------------------------
  float jumpForce = 1, doubleJumpForce = 1;  ///< Vertical speeds, m/s.
  float jumpGravityMultiplier = 1;
  float defaultGravityValue = 0, auto_currentGravity = 0;
  engine::Vec3 raycastStartPoint{0};
  float groundCheckDistance = 0.2f, combinedCheckDistance = 0;
  uint32_t whatIsGround = 64;  ///< Layer 6.
  engine::Tween* tweenSlide = nullptr;

  // ---- Attack ------------------------------------------------------------------------------
  engine::BoxCollider* hitBoxCollider = nullptr;
  engine::BoxCollider* hurtBoxCollider = nullptr;
  engine::GameObject* attackPoint = nullptr;
  float attackRange = 0.5f;
  uint32_t enemyLayers = 256;  ///< Layer 8.
  engine::Tween* tweenHit = nullptr;

  // ---- Hits and death ----------------------------------------------------------------------
  float deathHitForce = 100;
  std::vector<engine::GameObject*> array_deathHitPoints;  ///< 0 from behind, 1 the others.
  engine::GameObject* auto_deathHitPoint = nullptr;
  engine::Tween* tweenLookAtDeadBack = nullptr;
  engine::Tween* tweenLookAtDeadFront = nullptr;
  engine::Tween* tweenMoveRestLife = nullptr;
  engine::GameObject* panelHurt = nullptr;
  engine::Tween* tweenPanelHurt = nullptr;
  engine::GameObject* buttonPause = nullptr;
  u_gameplay_manager::UGameplayManager* gameplayManRef = nullptr;

  // ---- Effects and sounds ------------------------------------------------------------------
  engine::GameObject* fxOnGroundGO = nullptr;
  engine::ParticleSystem* fxRunningDust = nullptr;
  engine::ParticleSystem* fxJump = nullptr;
  engine::ParticleSystem* fxDoubleJump = nullptr;
  engine::ParticleSystem* fxSlide = nullptr;
  engine::ParticleSystem* fxHit = nullptr;
  engine::ParticleSystem* fxHitWind = nullptr;
  engine::ParticleSystem* fxCollectCoin = nullptr;
  engine::ParticleSystem* fxCollectAmbar = nullptr;
  engine::GameObject* textHitFx = nullptr;
  engine::Tween* tweenTextHit = nullptr;
  SoundSO clipJump, clipSlide, clipBodyHit, clipAttackMale, clipAttackFemale;
  engine::AudioSource* clipSlideLoop = nullptr;
  /// The characters' death sounds by the name their catalogue entry gives.
  std::map<std::string, SoundSO> deathSounds;

  // ---- Declared, not used ------------------------------------------------------------------
  float deathHitDuration = 1;
  float ragdollDeathDuration = 1.5f;

  // ---- Operations --------------------------------------------------------------------------
  /// Up swipe, jump button, Up key (through the next fixed step).
  void OnJump();
  /// Down swipe, slide button, Down key: a slide on the ground, a fast fall in the air.
  void OnSlide();
  /// A lane move left; dropped while the controls are off.
  void OnMoveLeft();
  /// In lane-less controls an attack, else a lane move right (dropped while the controls are
  /// off).
  void OnMoveRight();
  /// Hit button, H key, a right swipe in lane-less controls.
  void OnHit();
  /// The dash button: does nothing.
  void OnDodge() {}
  void OnDodgeComplete();
  /// A hit by an obstacle, guard, worker or the death line ("back", "middle" or "front").
  void KnockBackV2(const std::string& knockType);
  /// The revive: animated again, vulnerable after 3 s of real time.
  void OnResurrect();
  void ForceResetToCenterLane();
  void SetClampForStampede() { auto_linesClamp = {1, 3}; }
  void SetClampForBoss() { auto_linesClamp = {1, 3}; }
  void SetNormalControls(bool on) { auto_isNormalControls = on; }
  void EnableControls(bool on) { auto_isControlsEnabled = on; }
  void OnSlideComplete();
  void OnSideMoveComplete();
  void OnHitComplete();
  void ShowHitEffect();
  void SpawnCollectedCoin();
  void SpawnCollectedAmbar();
  /// Side probes: an enemy within 2.5 m toward -Z (left) or +Z (right), from 1 m up.
  bool CheckForEnemyL() const;
  bool CheckForEnemyR() const;
  /// Builds the chosen character's model under playerMoverGo.
  void SpawnPlayer();
  /// True while a hit or revive's 3 s of invulnerability is running.
  bool invulnerabilityPending() const { return invulnerable_; }

  // ---- Hooks -------------------------------------------------------------------------------
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedStep() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  /// True while the game stands still (paused, a tutorial): actions asked for then are dropped
  /// rather than carried out at the resume.
  static bool Paused();
  const PlayersSO* ChoosePlayer();
  void CheckGround();
  void ApplyPose();
  void ReadKeys();
  void GlideToLane();
  bool MoveLane(int step);
  void AutoAttack();
  void AttackVoice();
  void StartInvulnerability();
  /// Puts a runner that has gone below the track back on its surface (same X and Z).
  void PutBackOnTrack();
  void Play(const SoundSO& sound);
  float LaneZ(int lane) const;

  std::vector<uint64_t> swipeTokens_;
  engine::Ref<FastSwipeController> subscribedSwipe_;
  bool invulnerable_ = false;
  uint32_t invulnerableEpoch_ = 0;
};

}  // namespace u_player_controller
