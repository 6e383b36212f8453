#include "game/devtools/FpsMemoryCounter.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Time.h"

engine::Ref<FpsMemoryCounter> FpsMemoryCounter::instance;

void FpsMemoryCounter::OnWake() {
  if (!instance) instance = this;
  ReadMemory();
}

void FpsMemoryCounter::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void FpsMemoryCounter::OnUpdate() {
  // The last finished frame's render submit, when the driver keeps frame statistics.
  float renderMs = -1;
  auto* stats = engine::Engine::Current().FindService<engine::FrameStats>();
  if (stats && stats->recentCount() > 0)
    renderMs = float(stats->Recent(0).ms[int(engine::FrameStats::Measure::Render)]);
  AddFrame(engine::Time::unscaledDeltaTime(), renderMs);
}

void FpsMemoryCounter::AddFrame(float seconds, float renderMs) {
  if (!(seconds > 0)) return;
  windowRenderMs_ += renderMs >= 0 ? renderMs : seconds * 1000.0f;
  if (windowFrames_ == 0) {
    fastestFrame_ = slowestFrame_ = seconds;
  } else {
    fastestFrame_ = std::min(fastestFrame_, seconds);
    slowestFrame_ = std::max(slowestFrame_, seconds);
  }
  windowTime_ += seconds;
  ++windowFrames_;
  if (windowTime_ >= samplingWindowSeconds) CloseWindow();
}

int FpsMemoryCounter::LevelOf(int fps) const {
  if (fps < criticalFps) return 2;
  if (fps < warningFps) return 1;
  return 0;
}

void FpsMemoryCounter::CloseWindow() {
  lastValue = int(std::lround(windowFrames_ / windowTime_));
  lastMinimum = int(std::lround(1.0f / slowestFrame_));
  lastMaximum = int(std::lround(1.0f / fastestFrame_));
  lastRenderMs = windowRenderMs_ / float(windowFrames_);
  recent_.push_back(lastValue);
  while (int(recent_.size()) > std::max(1, averageWindows))
    recent_.pop_front();
  lastAverage = int(
      std::lround(std::accumulate(recent_.begin(), recent_.end(), 0.0) / double(recent_.size())));
  currentLevel = LevelOf(lastValue);
  ++samples;
  windowTime_ = windowRenderMs_ = 0;
  windowFrames_ = 0;
  ReadMemory();
}

void FpsMemoryCounter::ReadMemory() {
  // Total: the process's resident memory; allocated: its anonymous part (heap and stacks);
  // managed: the heap in use as the allocator reports it (the anonymous part where the
  // allocator reports nothing, as under the sanitizers).
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    long long kib = 0;
    if (std::sscanf(line.c_str(), "VmRSS: %lld kB", &kib) == 1) lastTotalMemory = kib * 1024;
    if (std::sscanf(line.c_str(), "RssAnon: %lld kB", &kib) == 1) lastAllocatedMemory = kib * 1024;
  }
  const struct mallinfo2 heap = mallinfo2();
  const int64_t inUse = int64_t(heap.uordblks + heap.hblkhd);
  lastManagedMemory = inUse > 0 ? inUse : lastAllocatedMemory;
}
