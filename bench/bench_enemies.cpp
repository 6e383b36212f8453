// The busiest frames of the three level types with their enemies, headless (no rendering):
// a stampede with its herd out, a boss chase with its lane spawns, guards and workers, and a
// normal level of the rex zone with its mini-boss. Game logic per frame and heap allocations
// per frame once the pools are warm: the 300 frames from 14 s to 19 s into the level.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "AllocationCounter.h"
#include "GameplaySession.h"
#include "engine/pools/Pools.h"

namespace {

// The gameplay scene forced to one level type, with a runner that cannot die so the level
// keeps spawning.
struct LevelSession : GameplaySession {
  explicit LevelSession(GameplayMode mode) : GameplaySession(mode, true, 99) {}
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      if (director && director->playerControllerRef) director->playerControllerRef->canDie = false;
      e->Tick(kFrame);
    }
  }
};

void LevelFrame(benchmark::State& state, GameplayMode mode, int warmFrames) {
  LevelSession s(mode);
  s.Run(warmFrames);  // into the level, the pools warm
  const long before = gAllocations.load();
  long framesAllocating = 0, most = 0;
  gTraceAllocations = true;
  for (auto _ : state) {
    const long at = gAllocations.load();
    s.Run(1);
    const long made = gAllocations.load() - at;
    framesAllocating += made > 0;
    most = std::max(most, made);
  }
  gTraceAllocations = false;
  const long made = gAllocations.load() - before;
  state.counters["allocs_per_frame"] = double(made) / double(state.iterations());
  state.counters["frames_allocating"] = double(framesAllocating);
  state.counters["most_in_a_frame"] = double(most);
  state.counters["herd"] = engine::Pools::Exists("PoolStampedeObstacles")
                               ? engine::Pools::Get("PoolStampedeObstacles").spawnedCount()
                               : 0;
  state.counters["boss_items"] = engine::Pools::Exists("PoolBossItems")
                                     ? engine::Pools::Get("PoolBossItems").spawnedCount()
                                     : 0;
  HoldNoAllocation(state, made);
}

void BM_StampedeHerdFrame(benchmark::State& state) {
  LevelFrame(state, GameplayMode::ForceStampede, 60 * 14);
}
BENCHMARK(BM_StampedeHerdFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_BossChaseFrame(benchmark::State& state) {
  LevelFrame(state, GameplayMode::ForceBoss, 60 * 14);
}
BENCHMARK(BM_BossChaseFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_NormalGuardsFrame(benchmark::State& state) {
  LevelFrame(state, GameplayMode::ForceNormal, 60 * 14);
}
BENCHMARK(BM_NormalGuardsFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The run's first knock of the runner, in a normal level with warm pools: the blow that sends
// it down as a ragdoll and the two seconds until the ragdoll freezes. A knock comes once or
// twice in a run, and always at a moment the player watches.
void BM_RunnerFirstKnock(benchmark::State& state) {
  long made = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LevelSession s(GameplayMode::ForceNormal);
    s.Run(60 * 14);
    auto* runner = s.director ? s.director->playerControllerRef : nullptr;
    state.ResumeTiming();
    if (!runner) {
      state.SkipWithError("no runner");
      return;
    }
    const long before = gAllocations.load();
    gTraceAllocations = true;
    runner->canDie = true;
    runner->KnockBackV2("back");
    for (int i = 0; i < 150; ++i)
      s.e->Tick(kFrame);
    gTraceAllocations = false;
    made += gAllocations.load() - before;
    frames += 151;
  }
  state.counters["allocations"] = double(made) / double(state.iterations());
  state.counters["allocs_per_frame"] = double(made) / double(frames);
  HoldNoAllocation(state, made);
}
BENCHMARK(BM_RunnerFirstKnock)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
