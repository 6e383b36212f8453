/*
 * Holds a joint's settings and passes changes to the physics world or straight to the live Bullet
 * constraint. A new body, anchor or axis goes through Changed, which marks the joint stale and
 * tells the world. Limits and the connected anchor are instead written into the existing
 * constraint, or just stored when there is none of the matching type.
 */
#include "engine/physics/Joint.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

Joint::Joint() = default;

Joint::~Joint() {
  Leave();
}

void Joint::OnEnable() {
  Engine::Current().Service<PhysicsWorld>().Join(*this);
}
void Joint::OnDisable() {
  Leave();
}
void Joint::OnDestroy() {
  Leave();
}

void Joint::Leave() {
  if (world_) world_->Leave(*this);
}

void Joint::Changed() {
  stale_ = true;
  if (world_) world_->JointChanged(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  if (body == connected_.get()) return;
  connected_ = Ref<Rigidbody>(body);
  Changed();
}

void Joint::SetAnchor(const Vec3& localPoint) {
  if (localPoint == anchor_) return;
  anchor_ = localPoint;
  Changed();
}

void Joint::SetAxis(const Vec3& localAxis) {
  if (localAxis == axis_) return;
  axis_ = localAxis;
  Changed();
}

void Joint::SetSwingLimit(float degrees) {
  if (!std::isfinite(degrees)) return;
  swingLimit_ = degrees;
  if (auto* cone = dynamic_cast<btConeTwistConstraint*>(constraint_.get())) {
    // Clamped only on the way to Bullet: 200 is stored as 200 but applied as 180 degrees. Both
    // swing axes get the same limit, and setLimit takes the twist along with them.
    float swing = glm::radians(std::clamp(swingLimit_, 0.0f, 180.0f));
    cone->setLimit(swing, swing, glm::radians(std::clamp(twistLimit_, 0.0f, 180.0f)));
  }
}

void Joint::SetTwistLimit(float degrees) {
  if (!std::isfinite(degrees)) return;
  twistLimit_ = degrees;
  // Reapplies the stored swing limit, which passes the new twist on in the same call.
  SetSwingLimit(swingLimit_);
}

void Joint::SetConnectedAnchor(const Vec3& worldPoint) {
  if (!std::isfinite(worldPoint.x) || !std::isfinite(worldPoint.y) ||
      !std::isfinite(worldPoint.z)) {
    LogWarning("Physics: joint anchor on '{}' is not finite; kept", gameObject().name());
    return;
  }
  connectedAnchor_ = worldPoint;
  if (auto* p2p = dynamic_cast<btPoint2PointConstraint*>(constraint_.get())) {
    p2p->setPivotB(ToBt(worldPoint));
    // A sleeping body would not respond to the moved pivot, so it is woken.
    if (acting_) p2p->getRigidBodyA().activate(true);
  }
}

}  // namespace engine
