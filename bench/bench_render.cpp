// Rendering: the demo track of 300 objects at 1280 x 720 (llvmpipe here), each frame
// timed to the end of the GPU work (tick, present, finish), against an empty frame (clear and
// swap: the same engine with its camera switched off). The two kinds of frame alternate, so a
// change in the machine's load falls on both alike.
// Limits: at most 16 ms a demo frame, at most 5 times the empty frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "app/demo/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

bool OpenSurface() {
  if (Window::isOpen()) return true;
  // The reference machine's software renderer runs 8 threads.
  setenv("LP_NUM_THREADS", "8", 0);
  // A real window when there is a display (run under xvfb-run for the reference figures),
  // else the offscreen surface.
  WindowOptions o;
  o.offscreen = std::getenv("DISPLAY") == nullptr;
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

void BM_DemoTrack300(benchmark::State& state) {
  if (!OpenSurface()) {
    state.SkipWithError("no GL surface");
    return;
  }
  Log::SetQuiet(true);
  Engine e;
  app::BuildDemoTrack(300);
  GameObject& camera = Camera::main()->gameObject();
  for (int i = 0; i < 10; ++i)
    FrameMs(e);
  std::vector<double> demo, empty;
  for (auto _ : state) {
    camera.SetActive(true);
    const double t = FrameMs(e);
    demo.push_back(t);
    state.SetIterationTime(t / 1000);
    state.PauseTiming();
    camera.SetActive(false);
    empty.push_back(FrameMs(e));
    state.ResumeTiming();
  }
  const double d = Median(demo), z = Median(empty);
  state.counters["demo_ms"] = d;
  state.counters["empty_ms"] = z;
  state.counters["ratio"] = z > 0 ? d / z : 0;
  camera.SetActive(true);
  FrameMs(e);
  state.counters["draw_calls"] = e.Service<Renderer>().stats().drawCalls;
  state.counters["visible"] = e.Service<Renderer>().stats().visibleRenderers;
  state.counters["triangles"] = e.Service<Renderer>().stats().triangles;
  Log::SetQuiet(false);
}
BENCHMARK(BM_DemoTrack300)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(4.0);

}  // namespace

BENCHMARK_MAIN();
