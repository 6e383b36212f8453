/*
 * Builds a figure of jointed rigid bodies from a list of bones and switches it between kinematic
 * and simulated. Build comes first: it finds or creates one object per bone, adds the physics
 * components and records them in bones_, which the later calls walk, skipping references that have
 * gone empty. Impacts are stored and paid out by OnFixedStep over several steps, while the magnet
 * is one extra joint that pulls a chosen bone towards a world point.
 */
#include "engine/physics/Ragdoll.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Joint.h"

namespace engine {

namespace {

// Searches depth first, finishing a child's whole subtree before its next sibling, so the first
// match in that order wins when names repeat. The root itself is not tested.
GameObject* FindByName(GameObject& root, const std::string& name) {
  for (auto& child : root.children()) {
    if (child->name() == name) return child.get();
    if (GameObject* found = FindByName(*child, name)) return found;
  }
  return nullptr;
}

// The meaning of bone.size depends on the shape: a box uses all three components, a sphere takes x
// as its radius, and a capsule takes x as radius and y as height.
Collider* AddCollider(GameObject& o, const RagdollBone& bone) {
  switch (bone.shape) {
    case Collider::Shape::Box: {
      auto* box = o.AddComponent<BoxCollider>();
      box->SetSize(bone.size);
      return box;
    }
    case Collider::Shape::Sphere: {
      auto* sphere = o.AddComponent<SphereCollider>();
      sphere->SetRadius(bone.size.x);
      return sphere;
    }
    case Collider::Shape::Capsule: {
      auto* capsule = o.AddComponent<CapsuleCollider>();
      capsule->SetRadius(bone.size.x);
      capsule->SetHeight(bone.size.y);
      return capsule;
    }
  }
  return nullptr;
}

}  // namespace

RagdollFigure RagdollFigure::Humanoid(float height) {
  // A zero, negative or non-finite height falls back to 1.8, giving k = 1. A height of 0.9 gives k
  // = 0.5, so the hips start at 0.46; masses and angle limits are not scaled.
  const float k = (std::isfinite(height) && height > 0 ? height : 1.8f) / 1.8f;
  using S = Collider::Shape;
  auto bone = [k](const char* name, const char* parent, Vec3 pos, S shape, Vec3 center, Vec3 size,
                  float mass, float swing, float twist) {
    RagdollBone b;
    b.name = name;
    b.parent = parent;
    b.position = pos * k;
    b.shape = shape;
    b.center = center * k;
    b.size = size * k;
    b.mass = mass;
    b.swingLimit = swing;
    b.twistLimit = twist;
    return b;
  };
  RagdollFigure f;
  // Parents must stand before their children, because Build only finds bodies it has already made.
  // The limits of Hips go unused, since a bone with no parent gets no joint.
  f.bones = {
      bone("Hips", "", {0, 0.92f, 0}, S::Box, {0, 0.05f, 0}, {0.32f, 0.2f, 0.2f}, 10, 0, 0),
      bone("Spine", "Hips", {0, 0.15f, 0}, S::Box, {0, 0.2f, 0}, {0.34f, 0.4f, 0.2f}, 12, 30, 20),
      bone("Head", "Spine", {0, 0.45f, 0}, S::Sphere, {0, 0.12f, 0}, {0.12f, 0, 0}, 4, 40, 40),
      bone("UpperArm.L", "Spine", {-0.23f, 0.38f, 0}, S::Capsule, {0, -0.15f, 0}, {0.05f, 0.3f, 0},
           2, 80, 45),
      bone("LowerArm.L", "UpperArm.L", {0, -0.3f, 0}, S::Capsule, {0, -0.14f, 0},
           {0.045f, 0.28f, 0}, 1.5f, 60, 20),
      bone("UpperArm.R", "Spine", {0.23f, 0.38f, 0}, S::Capsule, {0, -0.15f, 0}, {0.05f, 0.3f, 0},
           2, 80, 45),
      bone("LowerArm.R", "UpperArm.R", {0, -0.3f, 0}, S::Capsule, {0, -0.14f, 0},
           {0.045f, 0.28f, 0}, 1.5f, 60, 20),
      bone("UpperLeg.L", "Hips", {-0.1f, -0.02f, 0}, S::Capsule, {0, -0.22f, 0}, {0.07f, 0.44f, 0},
           6, 50, 20),
      bone("LowerLeg.L", "UpperLeg.L", {0, -0.45f, 0}, S::Capsule, {0, -0.22f, 0},
           {0.055f, 0.42f, 0}, 4, 50, 10),
      bone("UpperLeg.R", "Hips", {0.1f, -0.02f, 0}, S::Capsule, {0, -0.22f, 0}, {0.07f, 0.44f, 0},
           6, 50, 20),
      bone("LowerLeg.R", "UpperLeg.R", {0, -0.45f, 0}, S::Capsule, {0, -0.22f, 0},
           {0.055f, 0.42f, 0}, 4, 50, 10),
  };
  return f;
}

void Ragdoll::Build(const RagdollFigure& figure) {
  std::vector<std::pair<std::string, Rigidbody*>> made;
  auto bodyOf = [&made](const std::string& name) -> Rigidbody* {
    for (auto& [n, b] : made)
      if (n == name) return b;
    return nullptr;
  };
  for (const RagdollBone& bone : figure.bones) {
    Rigidbody* parentBody = bone.parent.empty() ? nullptr : bodyOf(bone.parent);
    // A skipped bone never enters the made list, so bones hanging from it are skipped as well.
    if (!bone.parent.empty() && !parentBody) {
      LogWarning(
          "Ragdoll on '{}': bone '{}' hangs from '{}', which comes later or not at all; "
          "skipped",
          gameObject().name(), bone.name, bone.parent);
      continue;
    }
    // An object that already exists keeps its pose and its place in the hierarchy; bone.position
    // is applied only to one created here.
    GameObject* o = FindByName(gameObject(), bone.name);
    if (!o) {
      Transform* parent = parentBody ? &parentBody->transform() : &transform();
      o = GameObject::Create(bone.name, parent);
      o->transform().SetLocalPosition(bone.position);
    }
    Rigidbody* body = o->GetComponent<Rigidbody>();
    if (!body) body = o->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    body->SetMass(bone.mass > 0 ? bone.mass : 1.0f);
    body->SetDrag(0.05f);
    body->SetAngularDrag(2.0f);
    Collider* collider = AddCollider(*o, bone);
    collider->SetCenter(bone.center);
    collider->SetEnabled(false);
    if (parentBody) {
      auto* joint = o->AddComponent<Joint>();
      joint->SetConnectedBody(parentBody);
      // The axis runs from the bone's origin towards its collider's centre: (0, -0.14, 0) becomes
      // (0, -1, 0). A centre at the origin has no direction, and normalizing it would divide by
      // zero, so up is used.
      joint->SetAxis(glm::length(bone.center) > 1e-6f ? glm::normalize(bone.center)
                                                      : Vec3(0, 1, 0));
      joint->SetSwingLimit(bone.swingLimit);
      joint->SetTwistLimit(bone.twistLimit);
    }
    bones_.push_back({Ref<Rigidbody>(body), Ref<Collider>(collider)});
    made.emplace_back(bone.name, body);
  }
  dynamic_ = false;
}

std::vector<Rigidbody*> Ragdoll::bodies() const {
  std::vector<Rigidbody*> out;
  for (const Bone& b : bones_)
    if (b.body) out.push_back(b.body.get());
  return out;
}

std::vector<Collider*> Ragdoll::colliders() const {
  std::vector<Collider*> out;
  for (const Bone& b : bones_)
    if (b.collider) out.push_back(b.collider.get());
  return out;
}

void Ragdoll::SetDynamic(bool dynamic) {
  dynamic_ = dynamic;
  // Colliders first, so that each body is rebuilt once with its shape when it turns dynamic.
  for (const Bone& b : bones_)
    if (b.collider) b.collider->SetEnabled(dynamic);
  for (const Bone& b : bones_)
    if (b.body) b.body->SetKinematic(!dynamic);
  // Drops what is left of a spread impact, so that it does not resume when the figure turns
  // dynamic again.
  if (!dynamic) impactLeft_ = 0;
}

// Leaves the bone's position untouched, and returns the figure so that calls can be chained.
RagdollFigure& RagdollFigure::Add(const std::string& name, const std::string& parent,
                                  Collider::Shape shape, const Vec3& center, const Vec3& size,
                                  float mass, float swingLimit, float twistLimit) {
  RagdollBone b;
  b.name = name;
  b.parent = parent;
  b.shape = shape;
  b.center = center;
  b.size = size;
  b.mass = mass;
  b.swingLimit = swingLimit;
  b.twistLimit = twistLimit;
  bones.push_back(std::move(b));
  return *this;
}

// Measures to each body's transform position, not to its collider's surface. On a tie the earlier
// body wins; null comes back when the list holds no body.
Rigidbody* NearestBody(const std::vector<Rigidbody*>& bodies, const Vec3& worldPoint) {
  Rigidbody* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (Rigidbody* body : bodies) {
    if (!body) continue;
    const float d = glm::length(body->transform().position() - worldPoint);
    if (d < bestDistance) {
      bestDistance = d;
      best = body;
    }
  }
  return best;
}

Rigidbody* Ragdoll::NearestBody(const Vec3& worldPoint) const {
  // The qualification is needed because the member function hides the free one of the same name.
  return engine::NearestBody(bodies(), worldPoint);
}

Rigidbody* Ragdoll::HitAt(const Vec3& impulse, const Vec3& worldPoint) {
  Rigidbody* body = NearestBody(worldPoint);
  if (body) body->AddForceAtPosition(impulse, worldPoint, ForceMode::Impulse);
  return body;
}

// Spreads the impact over duration seconds, or applies it whole at once when duration is not
// finite and positive. Either way it replaces any impact still being paid out.
void Ragdoll::AddImpact(const Vec3& impact, float duration, ForceMode mode) {
  if (!std::isfinite(duration) || duration <= 0) {
    impactLeft_ = 0;
    impact_ = impact;
    impactMode_ = mode;
    Impact(1.0f);
    return;
  }
  impact_ = impact;
  impactMode_ = mode;
  impactDuration_ = duration;
  impactLeft_ = duration;
}

// Each body receives the same full vector; it is not divided among them.
void Ragdoll::Impact(float portion) {
  for (const Bone& b : bones_)
    if (b.body) b.body->AddForce(impact_ * portion, impactMode_);
}

void Ragdoll::OnFixedStep() {
  if (impactLeft_ <= 0) return;
  // The last step is cut to the time left, so the portions add up to one: a duration of 0.05 with
  // steps of 0.02 pays 0.4, 0.4 and 0.2.
  float step = std::min(Time::fixedDeltaTime(), impactLeft_);
  impactLeft_ -= step;
  Impact(step / impactDuration_);
}

void Ragdoll::OnDisable() {
  impactLeft_ = 0;
}

void Ragdoll::SetMagnet(Rigidbody* bone, const Vec3& worldPoint) {
  if (!bone) {
    ClearMagnet();
    return;
  }
  Joint* joint = magnet_.get();
  // A joint stays on the object it was added to, so choosing another bone means a new joint, while
  // the same bone reuses the old one. It is tracked in magnet_ because the bone may also carry the
  // joint from Build.
  if (joint && &joint->gameObject() != &bone->gameObject()) {
    Destroy(joint);
    joint = nullptr;
  }
  if (!joint) {
    joint = bone->gameObject().AddComponent<Joint>();
    magnet_ = Ref<Joint>(joint);
  }
  joint->SetConnectedAnchor(worldPoint);
  joint->SetEnabled(true);
}

// Moves the anchor without enabling the joint, so a cleared magnet stays off.
void Ragdoll::MoveMagnet(const Vec3& worldPoint) {
  if (Joint* joint = magnet_.get()) joint->SetConnectedAnchor(worldPoint);
}

// Disables the joint instead of destroying it, leaving it for the next SetMagnet on that bone.
void Ragdoll::ClearMagnet() {
  if (Joint* joint = magnet_.get()) joint->SetEnabled(false);
}

Rigidbody* Ragdoll::magnetBone() const {
  Joint* joint = magnet_.get();
  return joint && joint->enabled() ? joint->gameObject().GetComponent<Rigidbody>() : nullptr;
}

}  // namespace engine
