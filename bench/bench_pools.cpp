// Packages: pool spawn plus despawn of a reused 20-component template.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/pools/Pools.h"

#include "AllocationCounter.h"

namespace {
using namespace engine;

// What a pooled room carries: a part that hears the pool, one that updates, one that sets
// itself up on enable, and a passive one.
class Noticed : public Component, public IPoolable {
 public:
  int spawns = 0;
  void OnSpawned() override { ++spawns; }
  void OnDespawned() override { --spawns; }
};
class Mover : public Component {
 public:
  float x = 0;
  void OnUpdate() override { x += 1; }
};
class SetUp : public Component {
 public:
  int enables = 0;
  void OnEnable() override { ++enables; }
};
class Passive : public Component {};

// A root with four children, four components on each of the five objects: 20 in all.
Prefab Room() {
  return {"Room", [](GameObject& root) {
            auto fill = [](GameObject& o) {
              o.AddComponent<Noticed>();
              o.AddComponent<Mover>();
              o.AddComponent<SetUp>();
              o.AddComponent<Passive>();
            };
            fill(root);
            for (int i = 0; i < 4; ++i)
              fill(*GameObject::Create("Part", &root.transform()));
          }};
}

void BM_PoolSpawnDespawn20Components(benchmark::State& state) {
  Engine e;
  const Prefab room = Room();
  Pool& pool = Pools::Get("Rooms");
  pool.Despawn(pool.Spawn(room, Vec3(0)));  // made once, reused from here on
  e.RunFrames(2);
  const long before = gAllocations.load();
  for (auto _ : state) {
    GameObject* r = pool.Spawn(room, Vec3(1, 0, 0));
    benchmark::DoNotOptimize(r);
    pool.Despawn(r);
  }
  state.counters["allocs/iter"] =
      benchmark::Counter(double(gAllocations.load() - before) / double(state.iterations()));
}
BENCHMARK(BM_PoolSpawnDespawn20Components)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
