/*
 * Wraps one Bullet rigid body per component, checking values before they reach Bullet. Mass,
 * gravity, kinematic and continuous-collision changes are stored and reported to the physics world
 * through BodyChanged, while damping and frozen axes are written straight into the Bullet body.
 * Every push takes the same path: refuse non-finite input, skip kinematic or inactive bodies, let
 * the world bring the body up to date with EnsureBody, apply, then wake it. The Bullet body lives
 * as long as the component, in or out of the world, so its velocity survives leaving and
 * rejoining.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace physics_detail;

namespace {

// A single NaN or infinity would spread through Bullet's integration into the pose, so vectors are
// tested here before they are stored or applied.
bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Bullet damps by (1 - d)^dt; a drag of k per second is the same as d = 1 - e^-k.
float Damping(float perSecond) {
  // Example: a drag of 1 gives d = 0.632, and over a 0.02 s step (1 - d)^0.02 = 0.980 = e^-0.02,
  // whatever the step length. The clamp keeps the result within the 0 to 1 Bullet accepts.
  return 1.0f - std::exp(-std::max(perSecond, 0.0f));
}

}  // namespace

Rigidbody::Rigidbody() : compound_(std::make_unique<btCompoundShape>(false, 0)) {
  // The motion state is null, so Bullet calls nothing back when the body moves and the pose has to
  // be read from the body itself.
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(),
                                                btVector3(0.1f, 0.1f, 0.1f) * mass_);
  body_ = std::make_unique<btRigidBody>(info);
  // Leads from a Bullet body back to its component, so the component must keep its address while
  // the body exists.
  body_->setUserPointer(this);
  body_->setUserIndex(kTagBody);
  body_->setDamping(Damping(drag_), Damping(angularDrag_));
  // Room for the body's own collider, made with the body: a body that joins the world or takes
  // its collider only later (a ragdoll's parts at the blow, a thrown barrel) allocates nothing.
  colliders_.reserve(1);
  riders_.reserve(1);
}

Rigidbody::~Rigidbody() {
  Leave();
}

void Rigidbody::OnEnable() {
  Engine::Current().Service<PhysicsWorld>().Join(*this);
}
void Rigidbody::OnDisable() {
  Leave();
}
void Rigidbody::OnDestroy() {
  Leave();
}

void Rigidbody::Leave() {
  // Reached from OnDisable, OnDestroy and the destructor; the test covers a body that never joined
  // or has already left.
  if (world_) world_->Leave(*this);
}

bool Rigidbody::Ready() {
  // Callers use world_ right after a true result, so this relies on Join having set it.
  if (world_) return true;
  // Live but its own OnEnable has not run yet (a sibling's OnEnable pushes it): join now.
  if (!enabled() || !gameObject().activeInHierarchy()) return false;
  Engine::Current().Service<PhysicsWorld>().Join(*this);
  return true;
}

void Rigidbody::ApplyFactors() {
  // A factor of 1 leaves an axis free and 0 freezes it: kFreezePositionY alone gives a linear
  // factor of (1, 0, 1).
  auto on = [this](uint32_t bit) { return (constraints_ & bit) ? 0.0f : 1.0f; };
  body_->setLinearFactor(
      btVector3(on(kFreezePositionX), on(kFreezePositionY), on(kFreezePositionZ)));
  body_->setAngularFactor(
      btVector3(on(kFreezeRotationX), on(kFreezeRotationY), on(kFreezeRotationZ)));
}

// ---- Settings ----------------------------------------------------------------------------

void Rigidbody::SetMass(float kg) {
  // Written as !(kg > 0) so that NaN, which fails every comparison, is refused as well.
  if (!(kg > 0) || !std::isfinite(kg)) {
    LogWarning("Physics: mass {} on '{}' must be positive; kept {}", kg, gameObject().name(),
               mass_);
    return;
  }
  if (kg == mass_) return;
  mass_ = kg;
  if (world_) world_->BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool on) {
  if (on == useGravity_) return;
  useGravity_ = on;
  if (world_) world_->BodyChanged(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  // Motion and pending forces are dropped in both directions of the switch. Asking for the current
  // kind returned above, so it keeps the velocity.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->clearForces();
  if (world_) {
    // At once: an impulse given right after switching a ragdoll on must find a dynamic body.
    world_->BodyChanged(*this);
    world_->EnsureBody(*this);
  }
}

void Rigidbody::SetContinuousCollision(bool on) {
  if (on == continuousCollision_) return;
  continuousCollision_ = on;
  if (world_) world_->BodyChanged(*this);
}

void Rigidbody::SetDrag(float perSecond) {
  if (!std::isfinite(perSecond) || perSecond < 0) {
    LogWarning("Physics: drag {} on '{}' must be finite and not negative; kept", perSecond,
               gameObject().name());
    return;
  }
  drag_ = perSecond;
  // Bullet's setter takes both dampings together, so the unchanged one has to be passed again.
  body_->setDamping(Damping(drag_), Damping(angularDrag_));
}

void Rigidbody::SetAngularDrag(float perSecond) {
  if (!std::isfinite(perSecond) || perSecond < 0) {
    LogWarning("Physics: angular drag {} on '{}' must be finite and not negative; kept", perSecond,
               gameObject().name());
    return;
  }
  angularDrag_ = perSecond;
  body_->setDamping(Damping(drag_), Damping(angularDrag_));
}

void Rigidbody::SetConstraints(uint32_t freezeBits) {
  // Unknown bits are masked off. The factors must be set before the velocities below are
  // multiplied by them: with kFreezePositionX, a velocity of (3, 2, 0) becomes (0, 2, 0).
  constraints_ = freezeBits & kFreezeAll;
  ApplyFactors();
  // What is frozen stops now, not only from the next push on.
  body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
  body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

// ---- Motion ------------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const {
  return FromBt(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vec3& v) {
  if (!Finite(v)) {
    LogWarning("Physics: velocity on '{}' is not finite; kept", gameObject().name());
    return;
  }
  if (isKinematic_) return;
  // setLinearVelocity does not apply the linear factor itself, so frozen axes are zeroed here.
  body_->setLinearVelocity(ToBt(v) * body_->getLinearFactor());
  body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
  return FromBt(body_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (!Finite(w)) {
    LogWarning("Physics: angular velocity on '{}' is not finite; kept", gameObject().name());
    return;
  }
  if (isKinematic_) return;
  body_->setAngularVelocity(ToBt(w) * body_->getAngularFactor());
  body_->activate(true);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  // Outside the world, or with a rebuild pending, Bullet's position may lag behind, so the centre
  // is worked out from the transform. com_ is in the unscaled frame, hence no scale in the sum.
  if (world_ && !rebuild_) return FromBt(body_->getCenterOfMassPosition());
  const Transform& t = transform();
  return t.position() + t.rotation() * com_;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (!Finite(force)) {
    LogWarning("Physics: force on '{}' is not finite; ignored", gameObject().name());
    return;
  }
  if (isKinematic_ || !Ready()) return;
  // Pending changes go into the Bullet body first, so the push meets its current mass and kind.
  world_->EnsureBody(*this);
  btVector3 f = ToBt(force);
  // On a 2 kg body an Impulse of 10 adds 5 m/s at once and a VelocityChange of 10 adds 10 m/s; a
  // Force is only gathered until the next step.
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (!Finite(force) || !Finite(worldPoint)) {
    LogWarning("Physics: force at a point on '{}' is not finite; ignored", gameObject().name());
    return;
  }
  if (isKinematic_ || !Ready()) return;
  world_->EnsureBody(*this);
  btVector3 f = ToBt(force);
  // Bullet wants the point relative to the centre of mass. It is taken after EnsureBody, which may
  // have moved that centre.
  btVector3 arm = ToBt(worldPoint) - body_->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      body_->applyForce(f, arm);
      break;
    case ForceMode::Impulse:
      body_->applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      // Multiplying by the mass cancels Bullet's division: a change of 2 at 5 kg is an impulse of
      // 10, and 10 / 5 = 2 again. The turn it causes still depends on the inertia.
      body_->applyImpulse(f * mass_, arm);
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!Finite(torque)) {
    LogWarning("Physics: torque on '{}' is not finite; ignored", gameObject().name());
    return;
  }
  if (isKinematic_ || !Ready()) return;
  world_->EnsureBody(*this);
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(t);
      break;
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      // Bypasses the inertia, so the angular factor has to be applied by hand.
      body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
      break;
  }
  body_->activate(true);
}

bool Rigidbody::isSleeping() const {
  return body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  if (isKinematic_) return;
  // Cleared before sleeping, so a later wake-up does not resume the old motion.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (!isKinematic_) body_->activate(true);
}

}  // namespace engine
