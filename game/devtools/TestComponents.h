#pragma once
// Small components used while building and tuning the game, placed in the test scene: a
// resolution slider, a time-scale override, a trigger logger, a ragdoll test, a keyboard test
// runner, a prototype hit relay for pooled runners and three holders without behaviour.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class CapsuleCollider;
class GameObject;
class Ragdoll;
class Slider;
class Text;
}  // namespace engine
class UUiResurrect;

/// The resolution slider: a fraction of the size found at start, never below a quarter of it.
class MyTestScreenRes : public engine::Component {
 public:
  static constexpr float kSmallestFraction = 0.25f;
  float auto_originalScreenResX = 0, auto_originalScreenResY = 0;
  engine::Text* originalResText = nullptr;
  engine::Text* currentResText = nullptr;
  engine::Slider* resSlider = nullptr;

  void OnStart() override;
  /// Asks for the slider's fraction of the remembered size, in full screen.
  void SetRes();
};

/// Holds the game's time scale at `gameTimeScale`, every frame, over anything else.
class MyTimeScaleTester : public engine::Component {
 public:
  float gameTimeScale = 1;
  void OnUpdate() override;
};

/// Logs what entered its trigger: an "Enemy" or something else.
class PlayerOnTriggerEnter : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

/// The ragdoll test: a hit that throws every bone, and a magnet that holds one.
class TestScript : public engine::Component {
 public:
  engine::Ragdoll* ragdollRef = nullptr;
  engine::Component* ragdollAnimator = nullptr;  ///< Switched off by a hit (may be none).
  engine::Vec3 impactVelocity{0};
  engine::ForceMode forceMode = engine::ForceMode::VelocityChange;
  float duration = 1;
  engine::GameObject* testPlayer = nullptr;
  engine::Rigidbody* testBone = nullptr;
  engine::Vec3 magnetPoint{0, 2, 0};

  /// Animator off, ragdoll on; after a frame and the next physics step, the impact.
  void OnHit();
  /// The magnet takes the test bone of the test player.
  void OnMagnet();

 private:
  engine::Routine Impact();
};

struct CapsuleSizeStruct {
  engine::Vec3 center{0};
  float radius = 0.5f;
  float height = 2;
};

/// A keyboard test runner: runs along x, jumps with the up arrow and slides with the down
/// arrow while grounded; heavier gravity while airborne.
class SimplePlayerController : public engine::Component {
 public:
  CapsuleSizeStruct capsuleNormalSize, capsuleSlideSize{{0, -0.5f, 0}, 0.5f, 1};
  engine::Rigidbody* rb = nullptr;
  engine::CapsuleCollider* cc = nullptr;
  float defaultGravityValue = 0;
  float moveSpeed = 4;
  float jumpForce = 7;
  float jumpGravityMultiplier = 2;
  bool isGrounded = false;
  engine::Vec3 raycastStartPoint{0};
  float groundCheckDistance = 0.1f;
  float combinedCheckDistance = 0;
  uint32_t whatIsGround = 64;
  bool isSliding = false;
  float auto_currentGravity = 0;

  void OnStart() override;
  void OnUpdate() override;
  /// Puts the world's gravity back as it was found.
  void OnDestroy() override;
};

/// A prototype hit relay for pooled runners.
class SimpleThisRef : public engine::Component {
 public:
  std::vector<engine::Rigidbody*> listRigidbodies;
  engine::Ref<engine::GameObject> auto_spawnedGo;
  std::vector<engine::Vec3> auto_disponibleLines;
  int auto_randomIntNoRepeat = 0;

  /// The nearest body takes the impulse; the lane at auto_randomIntNoRepeat leaves the list.
  void Hit(const engine::Vec3& force, const engine::Vec3& hitPosition);
  void SetAndSpawnObstacle(const engine::Vec3& lane, bool changeLine);
};

/// A note for whoever reads the scene.
class MyInspectorHeader : public engine::Component {
 public:
  std::string descriptionTextArea;
};

/// Holds two screens of the game; no behaviour.
class myReferencer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> freeRewradsRef;
  UUiResurrect* resurrectRef = nullptr;
};

/// No fields, no behaviour.
class TweenUiCanvasGroup : public engine::Component {};
