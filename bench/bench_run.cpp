// The run in the gameplay scene, headless (no rendering): simulation speed, the cost of one
// frame in the middle of a normal level, and the memory of a long run.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "GameplaySession.h"
#include "ResidentMemory.h"
#include "engine/core/FrameStats.h"

namespace {

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// 60 s of a run from its start, simulated as fast as it goes.
void BM_HeadlessRun60s(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<GameplaySession>();
    state.ResumeTiming();
    run->e->RunFrames(3600, kFrame);
    benchmark::DoNotOptimize(run->director->runnedMeters);
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HeadlessRun60s)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of game logic in a normal level, and its heap allocations: the 600 frames from
// 12 s to 22 s into the level (the steady state: the rooms, obstacles and pools are made over
// the first five seconds).
void BM_NormalLevelFrame(benchmark::State& state) {
  GameplaySession run(GameplayMode::ForceNormal, true);
  run.e->RunFrames(60 * 12, kFrame);
  const long before = gAllocations.load();
  int64_t frames = 0;
  gTraceAllocations = true;
  for (auto _ : state) {
    run.e->Tick(kFrame);
    ++frames;
  }
  gTraceAllocations = false;
  const long made = gAllocations.load() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(made) / frames : 0;
  state.counters["metres"] = run.director->runnedMeters;
  HoldNoAllocation(state, made);
}
BENCHMARK(BM_NormalLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Every frame's logic through 90 s of a run (normal, stampede and boss levels and the
// corridors between, rooms built and switched on as the track goes): the worst frame must
// stay under 0.5 ms.
void BM_LogicFramesOfARun(benchmark::State& state) {
  for (auto _ : state) {
    GameplaySession run(GameplayMode::Auto, true);
    auto& stats = run.e->Service<engine::FrameStats>();
    run.e->RunFrames(60, kFrame);  // the scene's first second (its loading) is not play
    stats.Reset();
    int over = 0;
    for (int i = 0; i < 60 * 90; ++i) {
      const long before = gAllocations.load();
      stats.BeginFrame(kFrame);
      run.e->Tick(kFrame);
      stats.EndLogic();
      stats.EndFrame();
      const long made = gAllocations.load() - before;
      const double ms = stats.Recent(0).ms[static_cast<int>(engine::FrameStats::Measure::Logic)];
      over += ms > 0.5;
      // Frames over the limit, with what they allocated (a build shows as hundreds), for
      // finding their cause.
      if (ms > 0.5)
        std::fprintf(stderr, "frame %d (%.1f s): %.2f ms of logic, %ld allocations, %s level\n", i,
                     i / 60.0, ms, made, run.director->auto_currentLevelType.c_str());
    }
    const auto logic = stats.Of(engine::FrameStats::Measure::Logic);
    state.counters["median_ms"] = logic.median;
    state.counters["p90_ms"] = logic.p90;
    state.counters["worst_ms"] = logic.worst;
    state.counters["frames_over_0.5ms"] = over;
    state.counters["levels"] = run.director->levelsCompleted;
  }
}
BENCHMARK(BM_LogicFramesOfARun)->Unit(benchmark::kSecond)->Iterations(1);

// Ten minutes of a run: resident memory at minutes 2, 5 and 10 and the peak.
void BM_TenMinuteRunMemory(benchmark::State& state) {
  for (auto _ : state) {
    GameplaySession run(GameplayMode::Auto, true);
    run.e->RunFrames(60 * 120, kFrame);
    const long at2 = ResidentKb();
    run.e->RunFrames(60 * 180, kFrame);
    const long at5 = ResidentKb();
    run.e->RunFrames(60 * 300, kFrame);
    const long at10 = ResidentKb();
    state.counters["rss_min2_MB"] = at2 / 1024.0;
    state.counters["rss_min5_MB"] = at5 / 1024.0;
    state.counters["rss_min10_MB"] = at10 / 1024.0;
    state.counters["peak_MB"] = PeakKb() / 1024.0;
    state.counters["levels"] = run.director->levelsCompleted;
  }
}
BENCHMARK(BM_TenMinuteRunMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
