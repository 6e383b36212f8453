#pragma once
// Position, rotation and scale of a game object, relative to its parent.

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  GameObject& gameObject() const { return *owner_; }

  // ---- Hierarchy ---------------------------------------------------------------------------
  Transform* parent() const;
  /// Moves the object under a new parent (null: a root of its scene). With worldStays the
  /// world pose is kept, else the local values are.
  void SetParent(Transform* parent, bool worldStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  /// Finds a descendant by a path of child names, "a/b/c"; inactive ones included.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  Transform* root();

  // ---- Local pose --------------------------------------------------------------------------
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

  // ---- World pose --------------------------------------------------------------------------
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

  /// Moves by a world offset (or a local one with `local`).
  void Translate(const Vec3& delta, bool local = false);
  /// Rotates by Euler degrees about the local axes (or the world axes with `world`).
  void Rotate(const Vec3& degrees, bool world = false);
  /// Turns the forward axis toward a world point.
  void LookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

  /// Bumps on every change of this transform or an ancestor; lets caches (physics, render)
  /// tell whether the pose moved.
  uint64_t version() const;

 private:
  void MarkDirty();
  GameObject* owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 world_{1.0f};
  mutable Vec3 worldScale_{1.0f};  ///< The scales down from the root, multiplied.
  mutable bool dirty_ = true;
  mutable uint64_t version_ = 1;
};

}  // namespace engine
