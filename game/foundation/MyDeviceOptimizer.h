#pragma once
// The device's quality level: from its memory at start, then moved one step by a benchmark
// of the frame rate the intro measures.

#include "engine/core/Component.h"

class MyDeviceOptimizer : public engine::Component {
 public:
  enum class DeviceTier { Low = 0, Mid = 1, High = 2 };
  static constexpr const char* kStartTestKey = "myLOCAL_Graphics_StartTest";

  int auto_currentQualityLevel = 0;
  float auto_bechmarkFps = 0;
  DeviceTier benchmarkTier = DeviceTier::Low;

  /// Sets the memory-based level and the render settings that hold for every level.
  void OnStart() override;
  /// Returns the level for the device's memory: 0 below 3000 MB, 1 below 6000 MB, else 2.
  int GetAppropriateQualityLevel() const;
  /// Reads the FPS counter and moves the level one step when the frame rate says so.
  void RunBenchmark();
  /// Sets a tier as the quality level and stores it for the graphics tab.
  void ApplyOptimizations(DeviceTier tier);
  /// Returns the benchmark's tier for an average frame rate at a quality level.
  static DeviceTier TierForFps(int currentLevel, float fps);
};
