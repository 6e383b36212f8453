#pragma once
// Queries and world settings of the physics engine (the PhysicsWorld service underneath).
//
// Rules game code relies on:
// - The world steps only in the fixed step (Engine::onPhysicsStep); at time scale 0 nothing
//   moves and no contact fires. The same inputs give the same results in every run.
// - Gravity starts at kDefaultGravity and goes back to it whenever a scene is loaded (just
//   before the old scene is torn down, so the new scene's objects read the default when they
//   wake). The runner changes it during jumps; a new run never inherits a jump's gravity.
// - Layers are GameObject::layer() (0..31). Two colliders meet only when their layers collide
//   in the matrix (all pairs do by default). A body's solid colliders meet others by the
//   layer of the body's object; ray casts test each collider's own layer. The matrix is kept
//   across scene loads.
// - Ray casts hit trigger colliders as well as solid ones (the runner's side probes find
//   guards by their trigger volumes); pass QueryTriggers::Ignore to skip triggers. A ray
//   that starts inside a collider does not hit that collider.
// - Contacts (trigger enter/stay/exit, collision enter) are reported only between two
//   colliders of which at least one has a Rigidbody (kinematic counts); solid collisions need
//   at least one dynamic body. See Collider.h for who receives them.

#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// Layer mask with every layer set.
constexpr uint32_t kAllLayers = 0xffffffffu;

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

/// The nearest hit of a ray cast.
struct RaycastHit {
  Vec3 point{0, 0, 0};   ///< World point where the ray meets the collider.
  Vec3 normal{0, 0, 0};  ///< Surface normal there (world, unit length).
  float distance = 0;    ///< Distance from the ray's origin to the point.
  Collider* collider = nullptr;
  /// Returns the body the collider belongs to, or null for a collider without one.
  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

class Physics {
 public:
  /// Gravity of a freshly loaded scene (m/s^2).
  static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

  /// Returns the world gravity (m/s^2).
  static Vec3 gravity();
  /// Sets the world gravity for every body that uses gravity; lasts until the next scene load.
  static void SetGravity(const Vec3& g);

  /// Casts a ray and fills `hit` with the nearest collider it meets within `maxDistance` on a
  /// layer of `layerMask`. Returns false (hit untouched) when nothing is met, the direction
  /// is zero or the distance is not positive. Sees the world as the last fixed step left it,
  /// with colliders moved by their transforms since then.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      uint32_t layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
  /// The same, when only whether something is met matters.
  static bool Raycast(const Vec3& origin, const Vec3& direction,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      uint32_t layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);

  /// Stops (or, with ignore false, restores) contacts between two layers, both ways.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  /// Returns true when the two layers do not meet.
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace engine
