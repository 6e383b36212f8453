/*
 * Forwards the static physics calls to the PhysicsWorld service of the current engine, which it
 * looks up again on each call, so no state is kept here. A hit stores only its collider; the body
 * and the transform are worked out from it when asked, so they follow the collider's attachment at
 * that moment.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

PhysicsWorld& World() {
  return Engine::Current().Service<PhysicsWorld>();
}

}  // namespace

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  return collider ? &collider->gameObject().transform() : nullptr;
}

Vec3 Physics::gravity() {
  return World().gravity();
}

void Physics::SetGravity(const Vec3& g) {
  World().SetGravity(g);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers) {
  return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers) {
  // The service needs a hit to fill, so the yes-or-no form hands it one that is thrown away.
  RaycastHit ignored;
  return World().Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  World().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return World().GetIgnoreLayerCollision(layerA, layerB);
}

}  // namespace engine
