#pragma once
// The frame-rate and memory counter the FPS overlays read: one live instance in the game
// manager's tree. Every sampling window (real time) it takes the frame rate of the window,
// the slowest and fastest frame in it, the average over the last windows, the time a frame
// takes and three memory figures of the process. Frame periods are the engine's real clock;
// render times and the average come from the engine's frame statistics when the driver keeps
// them (the window and the headless runs do), else from the frame periods.

#include <cstdint>
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FpsMemoryCounter : public engine::Component {
 public:
  /// The live counter; empty when none runs.
  static engine::Ref<FpsMemoryCounter> instance;

  float samplingWindowSeconds = 0.5f;  ///< Real seconds per sample.
  int averageWindows = 20;             ///< Samples the average spans.
  int warningFps = 50;                 ///< Below this the level is 1 (warning).
  int criticalFps = 30;                ///< Below this the level is 2 (critical).

  // ---- The last sample -------------------------------------------------------------------
  int lastValue = 0, lastMinimum = 0, lastMaximum = 0, lastAverage = 0;
  float lastRenderMs = 0;  ///< Milliseconds a frame took, on average over the window.
  int currentLevel = 0;    ///< 0 normal, 1 warning, 2 critical.
  int64_t lastTotalMemory = 0, lastAllocatedMemory = 0, lastManagedMemory = 0;  ///< Bytes.
  int samples = 0;

  void OnWake() override;
  void OnDestroy() override;
  /// Adds this frame's real-clock time; closes a window when it is full.
  void OnUpdate() override;

  /// Adds one frame of `seconds` whose render took `renderMs` (negative: unknown).
  void AddFrame(float seconds, float renderMs = -1);
  /// The level of a frame rate by the two thresholds.
  int LevelOf(int fps) const;

 private:
  void CloseWindow();
  void ReadMemory();
  float windowTime_ = 0, windowRenderMs_ = 0;
  int windowFrames_ = 0;
  float fastestFrame_ = 0, slowestFrame_ = 0;
  std::deque<int> recent_;
};
