#pragma once
// Rigid bodies: objects the physics world moves.
//
// - A body is in the world while its object is active in the hierarchy (and the component is
//   enabled); it leaves at once when that ends. Its shape is made of the solid colliders on
//   its object and below it (down to the next body); its centre of mass is the volume-weighted
//   centre of those colliders, or the object's origin when it has none.
// - Dynamic bodies write their pose to the transform after every fixed step. Setting the
//   transform from code moves (teleports) the body at the next step, keeping its velocity.
// - Kinematic bodies follow their transform and push dynamic bodies; forces do nothing to
//   them. Switching a body from kinematic to dynamic starts it at rest.
// - Velocity survives switching the object off and on again; forces not yet applied do not.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;
class Joint;

/// How AddForce, AddForceAtPosition and AddTorque apply their vector.
enum class ForceMode {
  Force,           ///< Newtons (newton-metres), spread over the next fixed step; uses mass.
  Impulse,         ///< Newton-seconds, at once; uses mass.
  VelocityChange,  ///< Metres (radians) per second, at once; ignores mass.
};

/// Axes a body may not move along or turn about (world axes).
enum FreezeBits : uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 0,
  kFreezePositionY = 1u << 1,
  kFreezePositionZ = 1u << 2,
  kFreezeRotationX = 1u << 3,
  kFreezeRotationY = 1u << 4,
  kFreezeRotationZ = 1u << 5,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // ---- Settings ----------------------------------------------------------------------------
  float mass() const { return mass_; }
  /// Sets the mass in kilograms; a value that is not positive is refused (logged).
  void SetMass(float kg);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  /// Switches between following the transform (kinematic) and being moved by physics.
  void SetKinematic(bool kinematic);
  /// Returns the damping of linear velocity per second (0 by default).
  float drag() const { return drag_; }
  void SetDrag(float perSecond);
  /// Returns the damping of angular velocity per second (0.05 by default).
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float perSecond);
  /// Returns the frozen axes (FreezeBits).
  uint32_t constraints() const { return constraints_; }
  /// Freezes axes: the body neither moves along nor turns about them, whatever acts on it.
  void SetConstraints(uint32_t freezeBits);
  bool continuousCollision() const { return continuousCollision_; }
  /// Sweeps the body along its motion in each fixed step, so that however fast it moves it
  /// stops at the first solid collider in its way instead of passing into or through it
  /// (off by default; for small fast bodies such as the runner).
  void SetContinuousCollision(bool on);

  // ---- Motion ------------------------------------------------------------------------------
  /// Returns the velocity of the centre of mass (m/s, world).
  Vec3 velocity() const;
  /// Sets the velocity (frozen axes stay 0) and wakes the body.
  void SetVelocity(const Vec3& v);
  /// Returns the angular velocity (radians/s, world).
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& w);
  /// Returns the centre of mass in world space.
  Vec3 worldCenterOfMass() const;

  /// Pushes the body at its centre of mass. Does nothing to a kinematic body or one whose
  /// object is switched off.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// Pushes the body at a world point: off the centre of mass it also turns the body.
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  /// Turns the body about a world axis (length = strength).
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  /// True while the world has put the body to rest (it wakes when touched or pushed).
  bool isSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  friend class Joint;
  void Leave();
  bool Ready();
  void ApplyFactors();

  float mass_ = 1;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  uint32_t constraints_ = kFreezeNone;
  bool continuousCollision_ = false;
  float sweepRadius_ = 0;  // > 0 while the body is swept (PhysicsWorld.cpp)

  // Physics world state (PhysicsWorld.cpp).
  PhysicsWorld* world_ = nullptr;
  uint64_t id_ = 0;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<Collider*> colliders_;  // solid colliders in compound order
  std::vector<Collider*> riders_;     // every collider attached to it, solid or trigger
  int32_t worldSlot_ = -1;            // place in the world's list of bodies
  bool bodyInWorld_ = false;
  bool rebuild_ = true;  // shape, mass or kind changed
  uint64_t poseVersion_ = 0;
  int layer_ = 0;
  Vec3 com_{0, 0, 0};  // centre of mass in the object's (unscaled) frame
};

}  // namespace engine
