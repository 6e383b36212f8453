/*
 * Ties a collider's lifetime to the physics world and validates changes to its volume. Enabling
 * joins the world; disabling, destroying and the destructor all go through Leave, which does
 * nothing while world_ is null. The setters share one pattern: an equal value returns early, a bad
 * value is logged and the old one kept, and an accepted one goes to MarkShapeDirty, which flags
 * the shape and notifies the world.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Collider::Collider(Shape shape) : shape_(shape) {}

Collider::~Collider() {
  Leave();
}

void Collider::OnEnable() {
  Engine::Current().Service<PhysicsWorld>().Join(*this);
}
void Collider::OnDisable() {
  Leave();
}
void Collider::OnDestroy() {
  Leave();
}

void Collider::Leave() {
  // The stored world, never Service<>(): this may run while the engine tears down.
  if (world_) world_->Leave(*this);
}

// Attachments are worked out lazily, so pending ones are resolved before the pointer is read.
Rigidbody* Collider::attachedRigidbody() const {
  if (world_) world_->ResolveAttachmentsIfNeeded();
  return attached_;
}

// The flag is set even outside the world, where there is nobody to notify.
void Collider::MarkShapeDirty() {
  shapeDirty_ = true;
  if (world_) world_->ColliderChanged(*this);
}

void Collider::SetCenter(const Vec3& c) {
  if (c == center_) return;
  if (!Finite(c)) {
    LogWarning("Physics: collider centre on '{}' is not finite; kept", gameObject().name());
    return;
  }
  center_ = c;
  MarkShapeDirty();
}

// This counts as a shape change because only a solid collider can be part of a body's shape.
void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  MarkShapeDirty();
}

void BoxCollider::SetSize(const Vec3& s) {
  if (s == size_) return;
  // NaN passes the sign tests, since NaN < 0 is false, so the finite check is needed as well. Zero
  // is accepted.
  if (!Finite(s) || s.x < 0 || s.y < 0 || s.z < 0) {
    LogWarning("Physics: box size on '{}' must be finite and not negative; kept",
               gameObject().name());
    return;
  }
  size_ = s;
  MarkShapeDirty();
}

void SphereCollider::SetRadius(float r) {
  if (r == radius_) return;
  if (!std::isfinite(r) || r < 0) {
    LogWarning("Physics: sphere radius on '{}' must be finite and not negative; kept",
               gameObject().name());
    return;
  }
  radius_ = r;
  MarkShapeDirty();
}

void CapsuleCollider::SetRadius(float r) {
  if (r == radius_) return;
  if (!std::isfinite(r) || r < 0) {
    LogWarning("Physics: capsule radius on '{}' must be finite and not negative; kept",
               gameObject().name());
    return;
  }
  radius_ = r;
  MarkShapeDirty();
}

// The height is not compared with the radius, so the two can be set in either order.
void CapsuleCollider::SetHeight(float h) {
  if (h == height_) return;
  if (!std::isfinite(h) || h < 0) {
    LogWarning("Physics: capsule height on '{}' must be finite and not negative; kept",
               gameObject().name());
    return;
  }
  height_ = h;
  MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis == direction_) return;
  if (axis < 0 || axis > 2) {
    LogWarning("Physics: capsule direction {} on '{}' is not 0, 1 or 2; kept", axis,
               gameObject().name());
    return;
  }
  direction_ = axis;
  MarkShapeDirty();
}

}  // namespace engine
