// Rendering: the demo track of 300 objects at 1280 x 720 offscreen (llvmpipe here), each frame
// timed to the end of the GPU work, against an empty frame (clear and swap) in the same run.
// Limits: at most 16 ms a frame, at most 5 times the empty frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/demo/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

bool OpenSurface() {
  if (Window::isOpen()) return true;
  // The reference machine's software renderer runs 8 threads.
  setenv("LP_NUM_THREADS", "8", 0);
  WindowOptions o;
  o.offscreen = true;
  o.vsync = false;
  return Window::Open(o);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Times one frame: tick (which draws), present, finish.
double FrameMs(Engine& e) {
  const auto t0 = Clock::now();
  e.Tick(1.0 / 60.0);
  Window::Present();
  e.Service<Renderer>().Finish();
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double EmptyFrameMedianMs() {
  Engine e;
  e.Service<Renderer>();
  for (int i = 0; i < 10; ++i)
    FrameMs(e);
  std::vector<double> ms;
  for (int i = 0; i < 60; ++i)
    ms.push_back(FrameMs(e));
  return Median(ms);
}

void BM_EmptyFrame(benchmark::State& state) {
  if (!OpenSurface()) {
    state.SkipWithError("no GL surface");
    return;
  }
  Engine e;
  e.Service<Renderer>();
  std::vector<double> ms;
  for (auto _ : state) {
    const double t = FrameMs(e);
    ms.push_back(t);
    state.SetIterationTime(t / 1000);
  }
  state.counters["median_ms"] = Median(ms);
}
BENCHMARK(BM_EmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DemoTrack300(benchmark::State& state) {
  if (!OpenSurface()) {
    state.SkipWithError("no GL surface");
    return;
  }
  Log::SetQuiet(true);
  const double empty = EmptyFrameMedianMs();
  Engine e;
  app::BuildDemoTrack(300);
  for (int i = 0; i < 10; ++i)
    FrameMs(e);
  std::vector<double> ms;
  for (auto _ : state) {
    const double t = FrameMs(e);
    ms.push_back(t);
    state.SetIterationTime(t / 1000);
  }
  const double median = Median(ms);
  state.counters["median_ms"] = median;
  state.counters["empty_ms"] = empty;
  state.counters["ratio"] = empty > 0 ? median / empty : 0;
  state.counters["draw_calls"] = e.Service<Renderer>().stats().drawCalls;
  state.counters["visible"] = e.Service<Renderer>().stats().visibleRenderers;
  Log::SetQuiet(false);
}
BENCHMARK(BM_DemoTrack300)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
