#pragma once
// Small builders for physics tests: ground, balls, boxes and a component that records contacts.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestEngine.h"

namespace physics_test {

using namespace engine;

/// Writes "<object> <hook> <other object>" lines for every contact hook it hears.
class ContactLog : public Component {
 public:
  std::vector<std::string>* lines = nullptr;
  std::vector<Collision> collisions;
  void OnTriggerEnter(Collider& o) override { Add("enter", o); }
  void OnTriggerStay(Collider& o) override { Add("stay", o); }
  void OnTriggerExit(Collider& o) override { Add("exit", o); }
  void OnCollisionEnter(Collision& c) override {
    collisions.push_back(c);
    Add("hit", *c.collider);
  }
  int Count(const std::string& hook) const {
    int n = 0;
    for (auto& l : *lines)
      if (l.rfind(gameObject().name() + " " + hook + " ", 0) == 0) ++n;
    return n;
  }

 private:
  void Add(const char* hook, Collider& o) {
    if (lines) lines->push_back(gameObject().name() + " " + hook + " " + o.gameObject().name());
  }
};

/// A static box, `size` edges, centred at `pos`.
inline GameObject* MakeBox(const std::string& name, Vec3 pos, Vec3 size, int layer = 0,
                           bool trigger = false) {
  GameObject* o = GameObject::Create(name);
  o->SetLayer(layer);
  o->transform().SetPosition(pos);
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(trigger);
  return o;
}

/// The ground: a 40 x 1 x 40 box whose top is at y = 0.
inline GameObject* MakeGround(int layer = 6) {
  return MakeBox("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40), layer);
}

/// A dynamic ball of radius 0.5.
inline Rigidbody* MakeBall(const std::string& name, Vec3 pos, float mass = 1, int layer = 0) {
  GameObject* o = GameObject::Create(name);
  o->SetLayer(layer);
  o->transform().SetPosition(pos);
  o->AddComponent<SphereCollider>();
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetMass(mass);
  return rb;
}

inline PhysicsWorld& World() {
  return Engine::Current().Service<PhysicsWorld>();
}

}  // namespace physics_test
