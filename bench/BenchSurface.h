#pragma once
// The drawing surface of the benchmarks that render: a real window when there is a display (run
// under xvfb-run for the reference figures), else the offscreen surface; 1280 x 720, no vsync.

#include <cstdlib>

#include "engine/platform/Window.h"

inline bool OpenBenchSurface() {
  if (engine::Window::isOpen()) return true;
  // The reference machine's software renderer runs 8 threads.
  setenv("LP_NUM_THREADS", "8", 0);
  engine::WindowOptions o;
  o.offscreen = std::getenv("DISPLAY") == nullptr;
  o.vsync = false;
  return engine::Window::Open(o);
}
