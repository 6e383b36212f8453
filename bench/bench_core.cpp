// Engine core: per-frame overhead of updates, pending routines and delayed calls.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"

#include "AllocationCounter.h"

namespace {
using namespace engine;

class Spinner : public Component {
 public:
  float angle = 0;
  void OnUpdate() override { angle += 1.0f; }
};

class Waiter : public Component {
 public:
  Routine Long() { co_await Seconds(1e6f); }
};

// 10,000 active objects, one updating component each: one frame of engine overhead.
void BM_Frame10kUpdatingObjects(benchmark::State& state) {
  Engine e;
  for (int i = 0; i < 10000; ++i)
    GameObject::Create("O")->AddComponent<Spinner>();
  e.RunFrames(3);
  for (auto _ : state)
    e.Tick(1.0 / 60);
}
BENCHMARK(BM_Frame10kUpdatingObjects)->Unit(benchmark::kMicrosecond);

// 10,000 pending routines and 10,000 pending delayed calls: cost per frame, allocations.
void BM_Frame10kPendingRoutinesAndCalls(benchmark::State& state) {
  Engine e;
  GameObject* host = GameObject::Create("Host");
  for (int i = 0; i < 10000; ++i) {
    auto* w = host->AddComponent<Waiter>();
    w->StartRoutine(w->Long());
    w->CallLater("Later", 1e6f, [] {});
  }
  e.RunFrames(3);
  const long before = gAllocations.load();
  long frames = 0;
  for (auto _ : state) {
    e.Tick(1.0 / 60);
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_Frame10kPendingRoutinesAndCalls)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
