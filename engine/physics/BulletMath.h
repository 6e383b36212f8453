#pragma once
// Conversions between the engine's vectors and Bullet's. Included only by the physics .cpp
// files: Bullet's headers stay out of the public ones.

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace engine::physics_detail {

/// Tags in btCollisionObject::getUserIndex() telling what the user pointer holds.
constexpr int kTagCollider = 1;
constexpr int kTagBody = 2;

inline btVector3 ToBt(const Vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline Vec3 FromBt(const btVector3& v) {
  return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat FromBt(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vec3& p, const Quat& q) {
  return btTransform(ToBt(q), ToBt(p));
}
inline btTransform ToBt(const Mat4& m) {
  btTransform t;
  t.setFromOpenGLMatrix(glm::value_ptr(m));
  return t;
}
/// Returns the shortest rotation that turns unit vector `from` onto unit vector `to`.
inline Quat RotationBetween(const Vec3& from, const Vec3& to) {
  float d = glm::dot(from, to);
  if (d > 0.999999f) return Quat(1, 0, 0, 0);
  if (d < -0.999999f) {
    Vec3 axis = glm::cross(Vec3(1, 0, 0), from);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), from);
    return glm::angleAxis(3.14159265f, glm::normalize(axis));
  }
  Vec3 c = glm::cross(from, to);
  return glm::normalize(Quat(1 + d, c.x, c.y, c.z));
}
inline Mat4 PoseMatrix(const Vec3& p, const Quat& q) {
  return glm::translate(Mat4(1.0f), p) * glm::mat4_cast(q);
}

}  // namespace engine::physics_detail
