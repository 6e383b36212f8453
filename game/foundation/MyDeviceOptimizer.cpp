/*
 * Chooses the quality level from the memory size at start and corrects it later from a measured
 * frame rate. RunBenchmark asks TierForFps for a tier and passes it to ApplyOptimizations only
 * when it differs from the current level.
 */
#include "game/foundation/MyDeviceOptimizer.h"

#include "engine/storage/PlainSettings.h"
#include "game/foundation/DevicePlatform.h"

void MyDeviceOptimizer::OnStart() {
  auto& device = DevicePlatform::Current();
  auto_currentQualityLevel = GetAppropriateQualityLevel();
  device.SetQualityLevel(auto_currentQualityLevel);
  device.SetVSyncCount(0);
  device.SetTargetFrameRate(60);
  device.ApplyFixedRenderSettings();
}

int MyDeviceOptimizer::GetAppropriateQualityLevel() const {
  const int memory = DevicePlatform::Current().systemMemorySize();
  if (memory < 3000) return 0;
  if (memory < 6000) return 1;
  return 2;
}

// At level 1, 29 fps gives Low, 50 stays Mid and 51 gives High. Level 2 drops only below 40 fps,
// and level 0 rises only above 50.
MyDeviceOptimizer::DeviceTier MyDeviceOptimizer::TierForFps(int currentLevel, float fps) {
  switch (currentLevel) {
    case 1:
      if (fps < 30) return DeviceTier::Low;
      return fps <= 50 ? DeviceTier::Mid : DeviceTier::High;
    case 2:
      return fps < 40 ? DeviceTier::Mid : DeviceTier::High;
    default:
      return fps <= 50 ? DeviceTier::Low : DeviceTier::Mid;
  }
}

void MyDeviceOptimizer::RunBenchmark() {
  auto& device = DevicePlatform::Current();
  const auto fps = device.lastAverageFps();
  if (!fps) return;  // no counter runs: nothing to measure
  auto_bechmarkFps = static_cast<float>(*fps);
  const int level = device.GetQualityLevel();
  benchmarkTier = TierForFps(level, auto_bechmarkFps);
  if (static_cast<int>(benchmarkTier) != level) ApplyOptimizations(benchmarkTier);
}

void MyDeviceOptimizer::ApplyOptimizations(DeviceTier tier) {
  auto& device = DevicePlatform::Current();
  const int level = static_cast<int>(tier);
  if (level >= 0 && level <= 2) device.SetQualityLevel(level);
  // The level is read back so that the field and the stored setting hold what the device reports,
  // not what was requested.
  auto_currentQualityLevel = device.GetQualityLevel();
  engine::PlainSettings::SetInt(kStartTestKey, auto_currentQualityLevel);
  device.UpdateHeavyData();
}
