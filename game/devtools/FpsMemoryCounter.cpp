#include "game/devtools/FpsMemoryCounter.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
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
  // Read into a buffer of its own: the counter runs during play, where a frame allocates nothing.
  char text[4096];
  ssize_t got = -1;
  if (const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC); fd >= 0) {
    got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
  }
  text[got > 0 ? got : 0] = '\0';
  auto field = [&text](const char* name, int64_t& out) {
    long long kib = 0;
    if (const char* at = std::strstr(text, name);
        at && std::sscanf(at + std::strlen(name), " %lld", &kib) == 1)
      out = kib * 1024;
  };
  field("VmRSS:", lastTotalMemory);
  field("RssAnon:", lastAllocatedMemory);
  const struct mallinfo2 heap = mallinfo2();
  const int64_t inUse = int64_t(heap.uordblks + heap.hblkhd);
  lastManagedMemory = inUse > 0 ? inUse : lastAllocatedMemory;
}
