#pragma once
// Ragdolls: the bones of a rig turned into bodies, colliders and joints, switched between
// following the rig (kinematic bodies, colliders off, as the animation poses them) and
// physics (dynamic bodies, colliders on).
//
//   auto* rd = model->AddComponent<Ragdoll>();
//   rd->Build(RagdollFigure::Humanoid(1.8f));   // finds or makes the bones, follows the rig
//   rd->SetDynamic(true);                        // falls
//   rd->HitAt(impulse, point);                   // the nearest bone takes the blow
//
// The component only manages its bones; the bones' bodies, colliders and joints are ordinary
// components on the bone objects and may also be driven one by one.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class Joint;

/// One bone of a figure. Sizes are in the bone's local units.
struct RagdollBone {
  std::string name;        ///< Object name of the bone below the ragdoll's object.
  std::string parent;      ///< Bone it hangs from; empty for the root bone.
  Vec3 position{0, 0, 0};  ///< Local position under the parent bone, when the bone is made.
  Collider::Shape shape = Collider::Shape::Capsule;
  Vec3 center{0, 0, 0};  ///< Collider centre; its direction is the joint's twist axis.
  /// Box: edge lengths. Sphere: x is the radius. Capsule: x radius, y height along local Y.
  Vec3 size{0.1f, 0.4f, 0.1f};
  float mass = 1;
  float swingLimit = 45;  ///< Degrees.
  float twistLimit = 30;  ///< Degrees, each way.
};

/// A primitive figure: bones listed parents first.
struct RagdollFigure {
  std::vector<RagdollBone> bones;
  /// Returns an eleven-bone standing figure (hips, spine, head, two-part arms and legs)
  /// standing on the ragdoll object's origin, about `height` metres tall.
  static RagdollFigure Humanoid(float height = 1.8f);
  /// Adds a bone (after its parent) and returns the figure, for figures listed bone by bone.
  RagdollFigure& Add(const std::string& name, const std::string& parent, Collider::Shape shape,
                     const Vec3& center, const Vec3& size, float mass, float swingLimit,
                     float twistLimit);
};

/// Returns the body of a list whose position is nearest a world point (the first on a tie),
/// or null for a list without one.
Rigidbody* NearestBody(const std::vector<Rigidbody*>& bodies, const Vec3& worldPoint);

class Ragdoll : public Component {
 public:
  /// Gives every bone of the figure a body, a collider and a joint to its parent bone. Bones
  /// are found by name below this object; missing ones are made. Build with the rig in its
  /// rest pose (joint limits count from it); the ragdoll then follows the rig.
  void Build(const RagdollFigure& figure);

  /// Returns the bones' bodies in figure order (destroyed ones left out).
  std::vector<Rigidbody*> bodies() const;
  /// Returns the bones' colliders in figure order (destroyed ones left out).
  std::vector<Collider*> colliders() const;

  /// Switches to physics (bodies dynamic, colliders on) or back to following the rig.
  void SetDynamic(bool dynamic);
  bool dynamic() const { return dynamic_; }

  /// Returns the body whose position is nearest to a world point (the first on a tie).
  Rigidbody* NearestBody(const Vec3& worldPoint) const;
  /// Gives an impulse at a world point to the body nearest to it; returns that body.
  Rigidbody* HitAt(const Vec3& impulse, const Vec3& worldPoint);
  /// Pushes every bone: `impact` is spread evenly over the fixed steps of `duration` game
  /// seconds (all at once when 0). Stops when the ragdoll is switched off.
  void AddImpact(const Vec3& impact, float duration, ForceMode mode = ForceMode::VelocityChange);

  /// Holds a bone's origin to a world point (a magnet) until ClearMagnet.
  void SetMagnet(Rigidbody* bone, const Vec3& worldPoint);
  /// Moves the magnet's point.
  void MoveMagnet(const Vec3& worldPoint);
  void ClearMagnet();
  /// Returns the bone the magnet holds, or null.
  Rigidbody* magnetBone() const;

  void OnFixedStep() override;
  void OnDisable() override;

 private:
  struct Bone {
    Ref<Rigidbody> body;
    Ref<Collider> collider;
  };
  void Impact(float portion);

  std::vector<Bone> bones_;
  bool dynamic_ = false;
  Vec3 impact_{0, 0, 0};
  ForceMode impactMode_ = ForceMode::VelocityChange;
  float impactDuration_ = 0;
  float impactLeft_ = 0;
  Ref<Joint> magnet_;
};

}  // namespace engine
