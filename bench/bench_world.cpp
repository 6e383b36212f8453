// The look of the world in the real gameplay scene at 1280 x 720, each frame timed from its
// tick to the GPU's finish (llvmpipe here; run under xvfb-run for a real window, 8 threads):
// - BM_LookChangeFrames: weather changes (a random weather, then the corridor look, in turn)
//   or curved-world blends (normal, stampede, boss in turn) every second of a level, against
//   the same frames with no change; no frame may take over 33 ms.
// - BM_QualityRatio: blocks of frames at the highest and the lowest quality level in turn, in
//   one run of a level, so the machine's load falls on both alike; the lowest must be at least
//   1.5 times faster.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchSurface.h"
#include "GameplaySession.h"
#include "engine/platform/Window.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "game/world/MyCurvedWorldHelper.h"
#include "game/world/TimePresets.h"
#include "game/world/myEnvironmentColors.h"

namespace {

// Milliseconds of one whole frame: the tick, the swap and the wait for the GPU.
double TimedFrame(engine::Engine& e) {
  const auto start = std::chrono::steady_clock::now();
  e.Tick(kFrame);
  engine::Window::Present();
  e.Service<engine::Renderer>().Finish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// 12 s into the level, then two seconds of drawn frames: the first draw uploads every mesh,
// texture and shader, which is no frame of the look's.
void Warm(GameplaySession& run) {
  run.e->RunFrames(60 * 12, kFrame);
  for (int i = 0; i < 120; ++i)
    TimedFrame(*run.e);
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * (v.size() - 1))];
}

// Arguments: what changes (0 the weather, 1 the bend, 2 nothing: the same frames without a
// change, for the machine's own spread), the forced level kind.
void BM_LookChangeFrames(benchmark::State& state) {
  if (!OpenBenchSurface()) {
    state.SkipWithError("no GL surface");
    return;
  }
  GameplaySession run(static_cast<GameplayMode>(state.range(1)), true);
  Warm(run);
  myEnvironmentColors* look = run.director ? run.director->globalColorsRef : nullptr;
  MyCurvedWorldHelper* bend = run.director ? run.director->cwHelperRef : nullptr;
  if (!look || !bend) {
    state.SkipWithError("the scene has no look or no bend helper");
    return;
  }
  const auto corridor = TimePresets::Main().Find("corridor");
  std::vector<double> all, afterChange;
  int frame = 0, changes = 0;
  for (auto _ : state) {
    if (frame % 60 == 0 && state.range(0) != 2) {
      if (state.range(0) == 0) {
        if (changes % 2 == 0)
          look->SetGlobalColor();
        else
          look->SetCustomColor(corridor);
      } else {
        switch (changes % 3) {
          case 0:
            bend->PlayCurvedWorldStampede();
            break;
          case 1:
            bend->PlayCurvedWorldBoss();
            break;
          default:
            bend->PlayCurvedWorldNormal();
        }
      }
      ++changes;
    }
    const double ms = TimedFrame(*run.e);
    state.SetIterationTime(ms / 1000);
    all.push_back(ms);
    if (frame % 60 < 3) afterChange.push_back(ms);  // the asking frame and the two after it
    ++frame;
  }
  state.counters["changes"] = changes;
  state.counters["median_ms"] = Percentile(all, 0.5);
  state.counters["p90_ms"] = Percentile(all, 0.9);
  state.counters["worst_ms"] = Percentile(all, 1.0);
  state.counters["change_worst_ms"] = Percentile(afterChange, 1.0);
  state.counters["change_median_ms"] = Percentile(afterChange, 0.5);
}
BENCHMARK(BM_LookChangeFrames)
    ->ArgNames({"change", "level"})
    ->Args({0, static_cast<int>(GameplayMode::ForceNormal)})
    ->Args({1, static_cast<int>(GameplayMode::ForceNormal)})
    ->Args({1, static_cast<int>(GameplayMode::ForceStampede)})
    ->Args({2, static_cast<int>(GameplayMode::ForceNormal)})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// Argument: the forced level kind.
void BM_QualityRatio(benchmark::State& state) {
  if (!OpenBenchSurface()) {
    state.SkipWithError("no GL surface");
    return;
  }
  GameplaySession run(static_cast<GameplayMode>(state.range(0)), true);
  Warm(run);
  constexpr int kBlock = 60;  // frames per block; the first few of a block settle the switch
  std::vector<double> high, low;
  int frame = 0;
  for (auto _ : state) {
    const bool isLow = (frame / kBlock) % 2 == 1;
    if (frame % kBlock == 0) engine::QualitySettings::SetQualityLevel(isLow ? 0 : 2);
    const double ms = TimedFrame(*run.e);
    state.SetIterationTime(ms / 1000);
    if (frame % kBlock >= 5) (isLow ? low : high).push_back(ms);
    ++frame;
  }
  engine::QualitySettings::SetQualityLevel(2);
  const double h = Percentile(high, 0.5), l = Percentile(low, 0.5);
  state.counters["high_median_ms"] = h;
  state.counters["low_median_ms"] = l;
  state.counters["high_p90_ms"] = Percentile(high, 0.9);
  state.counters["low_p90_ms"] = Percentile(low, 0.9);
  state.counters["low_speedup"] = l > 0 ? h / l : 0;
}
BENCHMARK(BM_QualityRatio)
    ->ArgNames({"level"})
    ->Arg(static_cast<int>(GameplayMode::ForceNormal))
    ->Arg(static_cast<int>(GameplayMode::ForceStampede))
    ->Arg(static_cast<int>(GameplayMode::ForceBoss))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(960);

}  // namespace

BENCHMARK_MAIN();
