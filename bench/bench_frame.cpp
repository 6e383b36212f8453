// The frame of the real gameplay scene at 1280 x 720 (llvmpipe here): normal, stampede and
// boss levels forced by the tester settings, at the highest and the lowest quality level,
// measured from 12 s into the run. The level's frames run as the executable runs them (the
// frame's logic, the previous frame shown, the frame's render), in blocks of ten that alternate
// with ten empty frames of the same run (clear, swap, finish), so a change in the machine's
// load falls on both alike. The figures are the game's own frame statistics.
// Limits: at most 4 times the empty frame, 10 ms at the median and 16 ms at the 90th
// percentile (in a window under Xvfb, 8 threads); the lowest quality at least 1.5 times faster.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSurface.h"
#include "GameplaySession.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Scene.h"
#include "engine/platform/Window.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace {

using engine::FrameStats;

// The level's frames bracketed as the executable does: each frame's logic, then the previous
// frame shown (the software renderer finishing it meanwhile), then the frame's render.
struct LevelFrames {
  engine::Engine& e;
  bool toShow = false;

  void Frame(FrameStats& stats) {
    stats.BeginFrame(kFrame);
    e.TickLogic(kFrame);
    stats.EndLogic();
    if (toShow) engine::Window::Present();
    e.TickRender();
    toShow = true;
    stats.EndFrame();
  }
  // A block of measured frames: one frame first, so that each measured one shows a frame
  // before it; the last one shown and finished after them.
  void Block(FrameStats& stats, int frames) {
    FrameStats first;
    Frame(first);
    for (int i = 0; i < frames; ++i)
      Frame(stats);
    Drain();
  }
  void Drain() {
    if (toShow) engine::Window::Present();
    toShow = false;
    e.Service<engine::Renderer>().Finish();
  }
};

// Level frames and empty frames take turns in blocks of this many.
constexpr int kBlockFrames = 10;

// Clear and swap: the least a frame costs on this surface.
void EmptyFrame(FrameStats& stats) {
  stats.BeginFrame(kFrame);
  glViewport(0, 0, engine::Window::width(), engine::Window::height());
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  stats.EndLogic();
  engine::Window::Present();
  stats.BeginGpuWait();
  glFinish();
  stats.EndGpuWait();
  stats.EndFrame();
}

// The run up to the measured moment, every frame shown as the executable does: frames drawn
// and never shown pile up in the software renderer and all land on the first one shown.
void RunUpTo(engine::Engine& e, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    e.Tick(kFrame);
    engine::Window::Present();
  }
  e.Service<engine::Renderer>().Finish();
}

void Report(benchmark::State& state, const FrameStats& level, const FrameStats& empty) {
  using M = FrameStats::Measure;
  const FrameStats::Summary f = level.Of(M::Frame), z = empty.Of(M::Frame);
  state.counters["median_ms"] = f.median;
  state.counters["p90_ms"] = f.p90;
  state.counters["worst_ms"] = f.worst;
  state.counters["empty_ms"] = z.median;
  state.counters["ratio"] = z.median > 0 ? f.median / z.median : 0;
  state.counters["logic_ms"] = level.Of(M::Logic).median;
  state.counters["submit_ms"] = level.Of(M::Render).median;
}

// Arguments: the forced level kind (GameplayMode) and the quality level.
void BM_GameplayFrame(benchmark::State& state) {
  if (!OpenBenchSurface()) {
    state.SkipWithError("no GL surface");
    return;
  }
  GameplaySession run(static_cast<GameplayMode>(state.range(0)), true);
  engine::QualitySettings::SetQualityLevel(static_cast<int>(state.range(1)));
  auto& level = run.e->Service<FrameStats>();
  FrameStats empty;
  RunUpTo(*run.e, 12);
  level.Reset();
  long allocations = 0;
  LevelFrames frames{*run.e};
  FrameStats first;
  int inBlock = 0;
  for (auto _ : state) {
    if (inBlock == 0) frames.Frame(first);
    const long before = gAllocations.load();
    gTraceAllocations = true;
    frames.Frame(level);
    gTraceAllocations = false;
    allocations += gAllocations.load() - before;
    state.SetIterationTime(level.Recent(0).ms[0] / 1000);
    if (++inBlock == kBlockFrames) {
      frames.Drain();
      for (int i = 0; i < kBlockFrames; ++i)
        EmptyFrame(empty);
      inBlock = 0;
    }
  }
  frames.Drain();
  Report(state, level, empty);
  // QUELMAR_FRAME_SHOTS=DIR keeps a picture of the level's frame, to compare looks.
  if (const char* dir = std::getenv("QUELMAR_FRAME_SHOTS")) {
    run.e->Tick(kFrame);
    run.e->Service<engine::Renderer>().Screenshot(std::string(dir) + "/level" +
                                                  std::to_string(state.range(0)) + "-quality" +
                                                  std::to_string(state.range(1)) + ".png");
    engine::Window::Present();
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / std::max<int64_t>(1, level.frames());
  const auto& r = run.e->Service<engine::Renderer>().stats();
  state.counters["draw_calls"] = r.drawCalls;
  state.counters["triangles"] = r.triangles;
  state.counters["visible"] = r.visibleRenderers;
}
BENCHMARK(BM_GameplayFrame)
    ->ArgNames({"level", "quality"})
    ->Args({static_cast<int>(GameplayMode::ForceNormal), 2})
    ->Args({static_cast<int>(GameplayMode::ForceStampede), 2})
    ->Args({static_cast<int>(GameplayMode::ForceBoss), 2})
    ->Args({static_cast<int>(GameplayMode::ForceNormal), 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// The lowest quality level against the highest in one run of a normal level: each step draws
// a block of frames at High, then one at Low (the quality level switched between them), then
// empty frames, so the machine's load falls on all three alike. `speedup` is High's median
// over Low's (at least 1.5).
void BM_LowAgainstHigh(benchmark::State& state) {
  if (!OpenBenchSurface()) {
    state.SkipWithError("no GL surface");
    return;
  }
  GameplaySession run(GameplayMode::ForceNormal, true);
  engine::QualitySettings::SetQualityLevel(2);
  FrameStats high, low, empty;
  RunUpTo(*run.e, 12);
  LevelFrames frames{*run.e};
  for (auto _ : state) {
    engine::QualitySettings::SetQualityLevel(2);
    frames.Block(high, kBlockFrames);
    engine::QualitySettings::SetQualityLevel(0);
    frames.Block(low, kBlockFrames);
    state.SetIterationTime(low.Recent(0).ms[0] / 1000);
    for (int i = 0; i < kBlockFrames; ++i)
      EmptyFrame(empty);
  }
  using M = FrameStats::Measure;
  const double h = high.Of(M::Frame).median, l = low.Of(M::Frame).median;
  state.counters["high_ms"] = h;
  state.counters["low_ms"] = l;
  state.counters["empty_ms"] = empty.Of(M::Frame).median;
  state.counters["speedup"] = l > 0 ? h / l : 0;
}
BENCHMARK(BM_LowAgainstHigh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// Where a level's frame goes: blocks of ten frames that each leave one part of the picture
// out (nothing, the sky's gradient, then each of the scene's roots that draws: the rooms'
// pools, the runner, the run display...), each block followed by five empty frames, round
// after round, so the machine's load falls on every part alike. A part's cost is the full
// frame's median less the median without it; listed on standard error. A root that runs the
// level (the boss level's director and its pools) restarts what it runs when switched back on,
// which loads the frames after it: the rooms' and the sky's figures are the ones to read.
void BM_GameplayFrameParts(benchmark::State& state) {
  if (!OpenBenchSurface()) {
    state.SkipWithError("no GL surface");
    return;
  }
  GameplaySession run(static_cast<GameplayMode>(state.range(0)), true);
  engine::QualitySettings::SetQualityLevel(static_cast<int>(state.range(1)));
  RunUpTo(*run.e, 12);
  struct Part {
    std::string name;
    engine::GameObject* root;  // null: the sky (or nothing, for the full frame)
    FrameStats frames;
  };
  std::vector<Part> parts;
  parts.push_back({"full", nullptr, {}});
  parts.push_back({"sky", nullptr, {}});
  for (const auto& root : run.e->activeScene().roots())
    if (root->activeSelf() && (root->GetComponentInChildren<engine::MeshRenderer>() ||
                               root->GetComponentInChildren<engine::ParticleSystem>() ||
                               root->GetComponentInChildren<engine::Canvas>()))
      parts.push_back({root->name(), root.get(), {}});
  const std::shared_ptr<engine::Material> sky = engine::RenderSettings::skybox();
  auto show = [&](const Part& p, bool on) {
    if (p.name == "sky") engine::RenderSettings::SetSkybox(on ? sky : nullptr);
    if (p.root) p.root->SetActive(on);
  };
  FrameStats empty;
  LevelFrames frames{*run.e};
  for (auto _ : state) {
    for (Part& p : parts) {
      show(p, false);
      frames.Block(p.frames, 10);  // its first frame, not counted, takes the part away
      show(p, true);
      for (int i = 0; i < 5; ++i)
        EmptyFrame(empty);
    }
  }
  using M = FrameStats::Measure;
  const double emptyMs = empty.Of(M::Frame).median, full = parts.front().frames.Of(M::Frame).median;
  state.counters["empty_ms"] = emptyMs;
  state.counters["full_ms"] = full;
  std::fprintf(stderr, "level %d, quality %d: full frame %.2f ms, empty %.2f ms (%.2f x)\n",
               static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), full, emptyMs,
               emptyMs > 0 ? full / emptyMs : 0);
  for (Part& p : parts) {
    const double without = p.frames.Of(M::Frame).median;
    std::fprintf(stderr, "  %-28s %6.2f ms without it, costs %5.2f ms\n", p.name.c_str(), without,
                 full - without);
  }
}
BENCHMARK(BM_GameplayFrameParts)
    ->ArgNames({"level", "quality"})
    ->Args({static_cast<int>(GameplayMode::ForceNormal), 2})
    ->Args({static_cast<int>(GameplayMode::ForceStampede), 2})
    ->Args({static_cast<int>(GameplayMode::ForceBoss), 2})
    ->Args({static_cast<int>(GameplayMode::ForceNormal), 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
