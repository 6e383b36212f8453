#pragma once
// Joints: a Bullet constraint that ties the Rigidbody on the joint's object to another body,
// or, without one, holds a point of it to a point in the world (a magnet).
//
// A joint acts while it is live and both bodies are in the world; it pauses when either
// leaves and acts again when both are back. Its frames are taken from the poses at the
// moment it first acts, so set it up with the rig in its rest pose.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  /// Returns the other body, or null when the joint holds its anchor to a world point.
  Rigidbody* connectedBody() const { return connected_.get(); }
  void SetConnectedBody(Rigidbody* body);
  /// Returns the pivot in this object's local space (origin by default).
  const Vec3& anchor() const { return anchor_; }
  void SetAnchor(const Vec3& localPoint);
  /// Returns the twist axis in this object's local space (+Y by default).
  const Vec3& axis() const { return axis_; }
  void SetAxis(const Vec3& localAxis);
  /// Returns how far (degrees) the twist axis may swing away from the other body's frame.
  float swingLimit() const { return swingLimit_; }
  void SetSwingLimit(float degrees);
  /// Returns how far (degrees) the body may twist about the axis, each way.
  float twistLimit() const { return twistLimit_; }
  void SetTwistLimit(float degrees);
  /// Returns the world point the anchor is held to when there is no connected body.
  const Vec3& connectedAnchor() const { return connectedAnchor_; }
  /// Moves the world point the anchor is held to (takes effect at once).
  void SetConnectedAnchor(const Vec3& worldPoint);
  /// True while the constraint acts in the world.
  bool acting() const { return acting_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  void Leave();
  void Changed();

  Ref<Rigidbody> connected_;
  Vec3 anchor_{0, 0, 0};
  Vec3 axis_{0, 1, 0};
  float swingLimit_ = 45;
  float twistLimit_ = 30;
  Vec3 connectedAnchor_{0, 0, 0};

  // Physics world state (PhysicsWorld.cpp).
  PhysicsWorld* world_ = nullptr;
  Ref<Rigidbody> madeA_;  // bodies the constraint was made for
  Ref<Rigidbody> madeB_;
  std::unique_ptr<btTypedConstraint> constraint_;
  bool acting_ = false;
  bool stale_ = true;  // settings changed: make the constraint again
  Mat4 frameA_{1.0f};  // joint frame in each body's object frame (unscaled)
  Mat4 frameB_{1.0f};
};

}  // namespace engine
