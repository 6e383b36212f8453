#pragma once
// Switches a character rig between animation and physics: at a death blow the parts become
// dynamic and the part nearest the blow takes the impulse; after ragdollTimeToDisable game
// seconds the ragdoll freezes in its pose; a revive returns the rig to animation.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class Rigidbody;
class Collider;
}  // namespace engine

class MyPlayerRagdoll : public engine::Component {
 public:
  engine::Animator* animRef = nullptr;
  engine::GameObject* thisRig = nullptr;
  std::vector<engine::Rigidbody*> ragdollRigidbodies;  ///< Filled from thisRig when empty.
  std::vector<engine::Collider*> ragdollColliders;     ///< Filled from thisRig when empty.
  bool disableRagdoll = true;      ///< Freeze the ragdoll after ragdollTimeToDisable.
  float ragdollTimeToDisable = 2;  ///< Game seconds.
  engine::Rigidbody* auto_injuredRb = nullptr;

  /// Ragdoll on, then an instant impulse at `hitPosition` on the nearest part.
  void HitPlayer(const engine::Vec3& force, const engine::Vec3& hitPosition);
  void RagdollModeOn();
  void RagdollModeOff();
  void ResurrectFromHit() { RagdollModeOff(); }

  void OnEnable() override;

 private:
  engine::Routine FreezeLater();
  void SetParts(bool physical);
};
