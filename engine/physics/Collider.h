#pragma once
// Colliders: box, sphere and capsule volumes on game objects.
//
// - A collider is in the physics world while it is enabled and its object is active in the
//   hierarchy: it joins in OnEnable and leaves at once in OnDisable / OnDestroy (switching
//   off, destroying, a pool despawn). Leaving drops its contacts without an exit; joining
//   again starts at the object's pose of the next fixed step (or ray cast).
// - A solid collider on the object of a Rigidbody, or below it with no nearer body, is part
//   of that body. Any other collider follows its transform as a kinematic object, so rooms
//   moved by their transforms push bodies and meet triggers.
// - A trigger collider is never solid: it reports overlaps (enter once per entry, stay each
//   fixed step, exit when the overlap ends) and blocks nothing.
// - Contacts go, in the fixed step, to every live component (enabled, on an active object)
//   that overrides the hook, on the collider's object and, when it belongs to a body on
//   another object, on the body's object too; each is told the other collider. A contact
//   that began firing reaches both sides; once a collider leaves, nothing more fires for it.
// - Sizes are in the object's local units: the world size follows the transform's scale.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

/// One point of a solid contact.
struct ContactPoint {
  Vec3 point{0, 0, 0};   ///< World point between the two surfaces.
  Vec3 normal{0, 0, 0};  ///< Points from the other collider toward this one.
  float separation = 0;  ///< Negative while the surfaces overlap.
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// What OnCollisionEnter is told: the other side of a solid contact.
struct Collision {
  Collider* collider = nullptr;    ///< The other collider.
  Rigidbody* rigidbody = nullptr;  ///< Its body, or null.
  GameObject* gameObject = nullptr;
  std::vector<ContactPoint> contacts;
  Transform* transform() const { return gameObject ? &gameObject->transform() : nullptr; }
};

class Collider : public Component {
 public:
  enum class Shape { Box, Sphere, Capsule };
  ~Collider() override;

  /// Returns which volume this is.
  Shape shape() const { return shape_; }
  /// Returns the centre of the volume in the object's local space.
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& c);
  bool isTrigger() const { return isTrigger_; }
  /// Makes the collider a trigger (overlaps only) or solid.
  void SetTrigger(bool trigger);
  /// Returns the body this collider belongs to (on its object or the nearest one above it)
  /// while it is in the world, else null.
  Rigidbody* attachedRigidbody() const;
  /// True while the collider is part of the physics world.
  bool inWorld() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  explicit Collider(Shape shape);
  /// Tells the world the volume changed; it is rebuilt before the next step or query.
  void MarkShapeDirty();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  void Leave();

  Shape shape_;
  Vec3 center_{0, 0, 0};
  bool isTrigger_ = false;

  // Physics world state (PhysicsWorld.cpp).
  PhysicsWorld* world_ = nullptr;
  uint64_t id_ = 0;
  int32_t worldSlot_ = -1;            // place in the world's list of colliders
  Rigidbody* attached_ = nullptr;     // body it belongs to (solid) or rides with (trigger)
  int32_t riderSlot_ = -1;            // place in attached_'s list of riders
  bool inCompound_ = false;           // part of attached_'s shape
  GameObject* parentSeen_ = nullptr;  // parent when its body was last looked up
  bool shapeDirty_ = true;
  bool moved_ = false;  // has followed its transform at least once
  std::unique_ptr<btCollisionShape> btShape_;
  std::unique_ptr<btCollisionObject> object_;  // own object when not part of a body
  bool objectInWorld_ = false;
  uint64_t poseVersion_ = 0;
  int layer_ = 0;
  Vec3 scale_{1, 1, 1};
  Vec3 bodyOffset_{0, 0, 0};  // pose relative to the body's object, when in it
  Quat bodyRotation_{1, 0, 0, 0};
};

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}
  /// Returns the full edge lengths of the box in local units (1, 1, 1 by default).
  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& s);

 private:
  Vec3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere) {}
  float radius() const { return radius_; }  ///< Local units (0.5 by default).
  void SetRadius(float r);

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(Shape::Capsule) {}
  float radius() const { return radius_; }      ///< Local units (0.5 by default).
  float height() const { return height_; }      ///< Tip to tip, caps included (2 by default).
  int direction() const { return direction_; }  ///< Axis of the height: 0 X, 1 Y, 2 Z.
  void SetRadius(float r);
  void SetHeight(float h);
  void SetDirection(int axis);

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
