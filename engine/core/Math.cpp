/*
 * Converts rotations between Euler degrees and quaternions, both ways, in the order Y * X * Z.
 */
#include "engine/core/Math.h"

#include <cmath>

namespace engine {

Quat QuatFromEuler(const Vec3& d) {
  const Vec3 r = glm::radians(d);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

static float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

Vec3 EulerFromQuat(const Quat& q) {
  // Inverse of QuatFromEuler (Y * X * Z).
  const Mat4 m = glm::mat4_cast(q);
  const float sx = -m[2][1];
  float x, y, z;
  // With X near 90 or -90 the Y and Z turns share one axis and cannot be told apart, so Z is set
  // to 0: (90, 30, 10) comes back as (90, 20, 0).
  if (std::fabs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return Vec3(Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z)));
}

}  // namespace engine
