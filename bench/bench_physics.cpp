// Physics: one fixed step of a scene the size of the run (rooms that move by their transform,
// static props, dynamic bodies on the moving floors, trigger volumes in every room).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

namespace {
using namespace engine;

class TriggerCounter : public Component {
 public:
  long hits = 0;
  void OnTriggerEnter(Collider&) override { ++hits; }
  void OnTriggerStay(Collider&) override { ++hits; }
};

GameObject* Box(const std::string& name, Transform* parent, Vec3 local, Vec3 size, bool trigger) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(local);
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(trigger);
  return o;
}

struct RunScene {
  std::vector<Transform*> rooms;
  std::vector<float> baseX;

  // 20 rooms of 3 moving colliders (floor, two walls) and a trigger each, 240 static props:
  // 300 static or kinematic colliders, 20 triggers, and 40 dynamic bodies on the floors.
  RunScene() {
    for (int r = 0; r < 20; ++r) {
      GameObject* room = GameObject::Create("Room");
      float x = (r % 5) * 14.0f, z = (r / 5) * 10.0f;
      room->transform().SetPosition(Vec3(x, 0, z));
      rooms.push_back(&room->transform());
      baseX.push_back(x);
      Transform* t = &room->transform();
      Box("Floor", t, Vec3(0, -0.5f, 0), Vec3(10, 1, 6), false);
      Box("WallL", t, Vec3(0, 1, -3.25f), Vec3(10, 2, 0.5f), false);
      Box("WallR", t, Vec3(0, 1, 3.25f), Vec3(10, 2, 0.5f), false);
      Box("Changer", t, Vec3(0, 1, 0), Vec3(6, 2, 5), true)->AddComponent<TriggerCounter>();
      for (int b = 0; b < 2; ++b) {
        GameObject* body = GameObject::Create(b ? "Crate" : "Runner");
        body->transform().SetPosition(Vec3(x - 2 + 4 * b, 0.5f, z));
        if (b)
          body->AddComponent<BoxCollider>();
        else
          body->AddComponent<SphereCollider>();
        body->AddComponent<Rigidbody>();
      }
    }
    for (int i = 0; i < 240; ++i) {
      Vec3 p(-20.0f - (i % 12) * 3.0f, (i / 12 % 4) * 1.5f, (i / 48) * 3.0f);
      Box("Prop", nullptr, p, Vec3(1, 1, 1), false);
    }
  }
  void Move(int frame) {
    for (size_t r = 0; r < rooms.size(); ++r) {
      float x = baseX[r] + 0.4f * std::sin(0.05f * frame + float(r));
      rooms[r]->SetPosition(Vec3(x, 0, rooms[r]->position().z));
    }
  }
};

void BM_PhysicsStep300Static40Dynamic20Triggers(benchmark::State& state) {
  Log::SetQuiet(true);
  Engine e;
  RunScene scene;
  PhysicsWorld& world = e.Service<PhysicsWorld>();
  int frame = 0;
  for (int i = 0; i < 100; ++i) {
    scene.Move(frame++);
    world.Step(0.02f);
  }
  for (auto _ : state) {
    scene.Move(frame++);
    world.Step(0.02f);
  }
  state.counters["colliders"] = world.colliderCount();
  state.counters["bodies"] = world.bodyCount();
  state.counters["pairs"] = world.contactPairCount();
}
BENCHMARK(BM_PhysicsStep300Static40Dynamic20Triggers)->Unit(benchmark::kMicrosecond);

// The same scene, 24 side probes and ground rays a step (the runner casts three).
void BM_Raycast(benchmark::State& state) {
  Log::SetQuiet(true);
  Engine e;
  RunScene scene;
  PhysicsWorld& world = e.Service<PhysicsWorld>();
  world.Step(0.02f);
  RaycastHit hit;
  long found = 0;
  for (auto _ : state) {
    found +=
        world.Raycast(Vec3(0, 3, 0), Vec3(0, -1, 0), hit, 10, kAllLayers, QueryTriggers::Collide);
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

// Switching one room object (a drawn box with a collider, on a body, with a trigger) off and on
// among N others that are on: the cost must not grow with N.
void BM_SwitchObjectOffAndOn(benchmark::State& state) {
  Log::SetQuiet(true);
  Engine e;
  PhysicsWorld& world = e.Service<PhysicsWorld>();
  auto make = [](Vec3 at) {
    GameObject* o = CreatePrimitive(PrimitiveType::Box, "Prop");
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>();
    o->AddComponent<Rigidbody>()->SetKinematic(true);
    Box("Trigger", &o->transform(), Vec3(0, 1, 0), Vec3(1, 1, 1), true);
    return o;
  };
  for (int i = 0; i < state.range(0); ++i)
    make(Vec3(float(i % 100) * 2, 0, float(i / 100) * 2));
  GameObject* one = make(Vec3(-10, 0, 0));
  world.Step(0.02f);
  for (auto _ : state) {
    one->SetActive(false);
    one->SetActive(true);
    world.ResolveAttachmentsIfNeeded();
  }
  state.counters["renderers"] = static_cast<double>(e.Service<Renderer>().rendererCount());
  state.counters["colliders"] = world.colliderCount();
}
BENCHMARK(BM_SwitchObjectOffAndOn)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
