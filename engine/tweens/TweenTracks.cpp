/*
 * Turns a play's progress into positions, rotations, scales, active states and one-off actions.
 * Most transform tracks blend between two ends without clamping, so an overshooting ease carries
 * past them, while a path clamps to its ends. ActiveTrack and CueTrack remember what they did in
 * the current play, so Begin has to run before the first Apply of each play.
 */
#include "engine/tweens/TweenTracks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void TransformTrack::SetTarget(int index, GameObject* target) {
  if (index < 0) return;
  // Gaps are filled with empty references, which the Apply loops skip: index 3 on an empty list
  // gives four entries.
  if (static_cast<size_t>(index) >= targets.size()) targets.resize(index + 1);
  targets[index] = Ref<GameObject>(target);
}

void PositionTrack::Apply(float progress) {
  const Vec3 p = from + (to - from) * progress;
  ForEachTarget([&](Transform& t) { local ? t.SetLocalPosition(p) : t.SetPosition(p); });
}

void RotationTrack::Apply(float progress) {
  // Blending the angles before converting keeps whole turns: 0 to 720 at progress 0.25 gives 180
  // degrees.
  const Quat q = QuatFromEuler(from + (to - from) * progress);
  ForEachTarget([&](Transform& t) { local ? t.SetLocalRotation(q) : t.SetRotation(q); });
}

void ScaleTrack::Apply(float progress) {
  const Vec3 s = from + (to - from) * progress;
  ForEachTarget([&](Transform& t) { t.SetLocalScale(s); });
}

void ActiveTrack::Apply(float progress) {
  const int inside = progress >= showFrom && progress < showTo ? 1 : 0;
  // Begin sets inside_ to -1, which equals neither state, so the first Apply of a play always
  // switches.
  if (inside == inside_) return;
  inside_ = inside;
  for (auto& ref : targets)
    if (GameObject* o = ref.get()) o->SetActive(inside == 1);
}

void CueTrack::Apply(float progress) {
  if (!armed_ || progress < at) return;
  // Disarmed before the action runs, so an Apply made from within the action cannot fire it again.
  armed_ = false;
  if (action) action();
}

// Needs segment + 1 to be a valid index. Both forms give p1 at u = 0 and p2 at u = 1, so
// neighbouring segments join.
Vec3 PathTrack::SegmentPoint(size_t segment, float u) const {
  const Vec3& p1 = points[segment];
  const Vec3& p2 = points[segment + 1];
  if (!smooth) return p1 + (p2 - p1) * u;
  // Catmull-Rom through the points, the ends repeated.
  const Vec3& p0 = segment > 0 ? points[segment - 1] : p1;
  const Vec3& p3 = segment + 2 < points.size() ? points[segment + 2] : p2;
  const float u2 = u * u, u3 = u2 * u;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

Vec3 PathTrack::PointAt(float share) const {
  if (points.empty()) return Vec3(0);
  if (points.size() == 1) return points[0];
  share = std::clamp(share, 0.0f, 1.0f);
  // Measure the path in short straight steps so the speed is even along curved segments: once
  // for its length, then again up to the step that holds the wanted share (no list is kept, so
  // a path that plays every frame allocates nothing).
  const int steps = smooth ? 16 : 1;
  const size_t segments = points.size() - 1;
  // Returns the length walked and sets segment and u where stopAt is reached.
  auto walk = [&](float stopAt, size_t& segment, float& u) {
    float total = 0;
    for (size_t s = 0; s < segments; ++s) {
      Vec3 previous = SegmentPoint(s, 0);
      for (int i = 1; i <= steps; ++i) {
        const Vec3 next = SegmentPoint(s, float(i) / steps);
        const float piece = glm::length(next - previous);
        if (total + piece >= stopAt) {
          // With total 3, piece 0.5 and stopAt 3.2, within is 0.4; at i = 5 of 16 steps u becomes
          // 4.4 / 16 = 0.275. Coincident points give a zero piece, which must not divide.
          const float within = piece > 0 ? (stopAt - total) / piece : 0;
          segment = s;
          u = (float(i - 1) + within) / steps;
          return total + piece;
        }
        total += piece;
        previous = next;
      }
    }
    segment = segments - 1;
    u = 1;
    return total;
  };
  size_t segment = 0;
  float u = 0;
  // Infinity is never reached, so this walk measures the whole path.
  const float total = walk(std::numeric_limits<float>::infinity(), segment, u);
  if (total <= 0) return points[0];
  walk(share * total, segment, u);
  return SegmentPoint(segment, u);
}

void PathTrack::Apply(float progress) {
  if (points.empty()) return;
  const float share = std::clamp(progress, 0.0f, 1.0f);
  const Vec3 p = PointAt(share);
  Quat facing = QuatIdentity();
  bool turn = false;
  if (orientToPath && points.size() > 1) {
    const float delta = 0.001f;
    // Within the last 0.001 of the path there is nothing ahead to sample, so the direction comes
    // from just behind.
    const Vec3 ahead = share + delta <= 1 ? PointAt(share + delta) : p;
    const Vec3 behind = share + delta <= 1 ? p : PointAt(share - delta);
    const Vec3 direction = ahead - behind;
    // Too short a step has no usable direction to normalize; the targets then keep their rotation.
    if (glm::length(direction) > 1e-6f) {
      const Vec3 forward = glm::normalize(direction);
      // Straight up or down has no yaw of its own: keep the world forward as the up axis.
      const Vec3 up = std::abs(forward.y) > 0.999f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
      facing = glm::quatLookAtLH(forward, up);
      turn = true;
    }
  }
  ForEachTarget([&](Transform& t) {
    local ? t.SetLocalPosition(p) : t.SetPosition(p);
    if (turn) local ? t.SetLocalRotation(facing) : t.SetRotation(facing);
  });
}

}  // namespace engine
