/*
 * Each late update takes the head's animated rotation as a base, works out the world-space turn
 * that would face the target, limits it, and eases turn_ toward it. The weighted turn is then put
 * over the base and written to the head. base_, applied_ and hasApplied_ carry over between frames
 * so that the component can tell its own output from a new animated pose.
 */
#include "engine/anim/HeadLook.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

Transform* FindByName(Transform& root, const std::string& name) {
  for (int i = 0; i < root.childCount(); ++i) {
    Transform* c = root.GetChild(i);
    if (c->gameObject().name() == name) return c;
    if (Transform* t = FindByName(*c, name)) return t;
  }
  return nullptr;
}

// The shortest turn that brings direction a onto direction b (both unit length).
Quat TurnBetween(const Vec3& a, const Vec3& b) {
  float d = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
  if (d > 0.99999f) return QuatIdentity();
  Vec3 axis = glm::cross(a, b);
  if (glm::length(axis) < 1e-5f) {  // straight behind: turn about up (or any perpendicular)
    // Up with its part along a removed: for a = (0, 0, 1) this leaves (0, 1, 0).
    axis = Vec3(0, 1, 0) - a.y * a;
    if (glm::length(axis) < 1e-5f) axis = Vec3(1, 0, 0) - a.x * a;
  }
  return glm::angleAxis(std::acos(d), glm::normalize(axis));
}

// w is the cosine of half the angle, so 0.7071 gives 90 degrees. abs is needed because q and -q
// are the same rotation.
float AngleOf(const Quat& q) {
  return glm::degrees(2.0f * std::acos(std::clamp(std::abs(q.w), 0.0f, 1.0f)));
}

}  // namespace

void HeadLook::SetTarget(GameObject* target) {
  target_ = Ref<GameObject>(target);
}

Transform* HeadLook::Head() {
  if (GameObject* h = head_.get()) return &h->transform();
  Transform* t = FindByName(transform(), headName);
  head_ = Ref<GameObject>(t ? &t->gameObject() : nullptr);
  // applied_ belonged to the previous head and must not be compared with this one.
  hasApplied_ = false;
  return t;
}

float HeadLook::currentAngle() const {
  return AngleOf(turn_);
}

void HeadLook::OnLateUpdate() {
  Transform* head = Head();
  if (!head) return;
  // The animator may have written a fresh pose this frame; otherwise turn from the old base.
  bool untouched =
      hasApplied_ && std::abs(glm::dot(head->localRotation(), applied_)) > 1.0f - 1e-6f;
  // Taking our own output as the base would add the turn again every frame.
  if (!untouched) base_ = head->localRotation();

  Quat parent = head->parent() ? head->parent()->rotation() : QuatIdentity();
  Quat animatedWorld = parent * base_;
  Quat desired = QuatIdentity();
  if (GameObject* t = target_.get()) {
    Vec3 to = t->transform().position() - head->position();
    if (glm::length(to) > 1e-4f) {
      Vec3 ahead = animatedWorld * Vec3(0, 0, 1);
      desired = TurnBetween(glm::normalize(ahead), glm::normalize(to));
      float angle = AngleOf(desired);
      // A wanted turn of 150 degrees with a limit of 100 keeps two thirds of it, about the same
      // axis.
      if (angle > maxAngle) desired = glm::slerp(QuatIdentity(), desired, maxAngle / angle);
    }
  }
  float dt = Time::deltaTime();
  // Exponential easing gives the same result at any frame rate; after blendTime seconds about 95%
  // of the way is covered.
  float ease = blendTime > 0 ? 1.0f - std::exp(-dt * 3.0f / blendTime) : 1.0f;
  turn_ = glm::normalize(glm::slerp(turn_, desired, ease));

  Quat weighted = glm::slerp(QuatIdentity(), turn_, std::clamp(weight, 0.0f, 1.0f));
  applied_ = glm::normalize(glm::inverse(parent) * weighted * animatedWorld);
  head->SetLocalRotation(applied_);
  hasApplied_ = true;
}

void HeadLook::OnDisable() {
  if (GameObject* h = head_.get(); h && hasApplied_) h->transform().SetLocalRotation(base_);
  turn_ = QuatIdentity();
  hasApplied_ = false;
}

}  // namespace engine
