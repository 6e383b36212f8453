#pragma once
// A quality controller a scene may hold: a one-time tier from the hardware and a frame-rate
// benchmark, taking the lower of the two, honouring the player's own choice, scaling the
// render resolution per tier and remembering the result in the plain settings.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class HybridDeviceOptimizer : public engine::Component {
 public:
  enum class DeviceTier { Low = 0, Mid = 1, High = 2 };
  static const char* TierName(DeviceTier tier);

  int targetFPS = 60;
  int auto_currentQualityLevel = 0;
  int auto_currentHardwareLevel = 0;
  int auto_currentBenchmarkLevel = 0;
  bool runBenchmark = true;
  float benchmarkDuration = 5;  ///< Game seconds.
  float auto_bechmarkFps = 0;
  std::vector<engine::Ref<engine::GameObject>> listCubes;  ///< Stress objects of the benchmark.
  DeviceTier benchmarkTier = DeviceTier::Low;
  engine::Vec2 auto_originalScreenRes{0}, auto_clampedScreenRes{0}, auto_currentScreenRes{0};
  std::array<float, 3> array_resolutionScales{0.6f, 0.8f, 1.0f};
  float auto_currentScale = 1;
  int stressObjectCount = 500;

  DeviceTier FinalTier() const { return finalTier_; }

  void OnStart() override;
  void OnAppQuit() override;
  /// Chooses the tier: the player's choice, a remembered one, or a detection.
  void StartOptimization();
  /// Returns the tier from memory, processors, screen size and graphics device.
  DeviceTier DetectHardwareTier();
  void ApplyOptimizations(DeviceTier tier);
  void ApplyResolution();
  void FinishOptimization();
  /// Returns the benchmark tier of an average frame rate.
  static DeviceTier TierForFps(float fps);

 private:
  engine::Routine DetectAndBenchmark();
  engine::Routine RunBenchmark();
  DeviceTier finalTier_ = DeviceTier::Low;
};
