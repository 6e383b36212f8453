/*
 * Picks a quality tier once and applies it as a quality level plus a resolution scale.
 * StartOptimization uses a stored tier if there is one; otherwise a routine rates the hardware,
 * optionally waits out a benchmark, and stores the lower result. Both paths end in
 * ApplyOptimizations, which sets the level, resizes the screen and refreshes the recorded levels.
 * OnStart must run before this, since the resolution is worked out from the display size it
 * records.
 */
#include "game/foundation/HybridDeviceOptimizer.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlainSettings.h"
#include "game/foundation/DevicePlatform.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/ResolutionMath.h"

using engine::PlainSettings;

namespace {
constexpr const char* kHardwareKey = "myLOCAL_Graphics_HardwareTier";
constexpr const char* kBenchmarkKey = "myLOCAL_Graphics_BenchmarkTier";
constexpr const char* kFinalKey = "myLOCAL_Graphics_FinalTier";
constexpr const char* kUserForcedKey = "myLOCAL_Graphics_UserForced";
}  // namespace

const char* HybridDeviceOptimizer::TierName(DeviceTier tier) {
  switch (tier) {
    case DeviceTier::Low:
      return "Low";
    case DeviceTier::Mid:
      return "Mid";
    case DeviceTier::High:
      return "High";
  }
  return "?";
}

void HybridDeviceOptimizer::OnStart() {
  auto& device = DevicePlatform::Current();
  device.SetVSyncCount(0);
  device.SetTargetFrameRate(targetFPS);
  // Starts at the lowest level; ApplyOptimizations raises it once a tier is known.
  device.SetQualityLevel(0);
  auto_currentQualityLevel = device.GetQualityLevel();
  // The display's own size: the game manager may already have capped the screen.
  auto_originalScreenRes = {float(device.displayWidth()), float(device.displayHeight())};
}

void HybridDeviceOptimizer::OnAppQuit() {
  DevicePlatform::Current().SetResolution(int(auto_originalScreenRes.x),
                                          int(auto_originalScreenRes.y), true);
}

void HybridDeviceOptimizer::StartOptimization() {
  // The player's forced tier wins over the remembered final one. Either key skips detection and
  // the benchmark entirely.
  const char* remembered = PlainSettings::HasKey(kUserForcedKey) ? kUserForcedKey
                           : PlainSettings::HasKey(kFinalKey)    ? kFinalKey
                                                                 : nullptr;
  if (remembered) {
    const int tier = PlainSettings::GetInt(remembered, 0);
    auto_currentQualityLevel = tier;
    ApplyOptimizations(static_cast<DeviceTier>(tier));
    return;
  }
  StartRoutine("DetectAndBenchmark", DetectAndBenchmark());
}

HybridDeviceOptimizer::DeviceTier HybridDeviceOptimizer::DetectHardwareTier() {
  auto& device = DevicePlatform::Current();
  const int memory = device.systemMemorySize();
  const int cores = device.processorCount();
  std::string gpu = device.graphicsDeviceName();
  // The search strings below are lower case, so the name must be too. The unsigned char cast
  // matters because std::tower on a negative char is undefined.
  for (char& c : gpu)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The native size: measuring after the 720-line cap would rate every device Low.
  const int side = std::max(device.displayWidth(), device.displayHeight());
  // One weak point is enough to lower the tier. The in-memory platform's defaults (4096 MB, 8
  // processors, 1280x720) rate Low on screen size alone, while the same device with a 1920 side
  // would be Mid.
  if (memory <= 3000 || cores <= 4 || side <= 1280 || gpu.find("mali-400") != std::string::npos ||
      gpu.find("adreno 3") != std::string::npos)
    return DeviceTier::Low;
  if (memory <= 6000 || cores <= 6 || side <= 1920) return DeviceTier::Mid;
  return DeviceTier::High;
}

// The limits are exclusive: 45 is High, 44 is Mid and 24 is Low.
HybridDeviceOptimizer::DeviceTier HybridDeviceOptimizer::TierForFps(float fps) {
  if (fps > 44) return DeviceTier::High;
  if (fps > 24) return DeviceTier::Mid;
  return DeviceTier::Low;
}

engine::Routine HybridDeviceOptimizer::DetectAndBenchmark() {
  engine::LogInfo("Starting hybrid device optimizer...");
  const DeviceTier hw = DetectHardwareTier();
  // Stored before ApplyOptimizations runs, because FinishOptimization reads this key and the
  // benchmark key back.
  PlainSettings::SetInt(kHardwareKey, static_cast<int>(hw));
  engine::LogInfo("Hardware-based Tier: {}", TierName(hw));
  DeviceTier finalTier = hw;
  if (runBenchmark) {
    co_await RunBenchmark();
    PlainSettings::SetInt(kBenchmarkKey, static_cast<int>(benchmarkTier));
    engine::LogInfo("Benchmark-based Tier: {}", TierName(benchmarkTier));
    if (!listCubes.empty()) {
      for (auto& cube : listCubes)
        if (cube) engine::Destroy(cube.get());
      listCubes.clear();
    }
    // Relies on the enum rising from Low to High: High hardware with a Mid benchmark gives Mid. A
    // benchmark can therefore lower the hardware tier but not raise it.
    finalTier = std::min(hw, benchmarkTier);
  }
  finalTier_ = finalTier;
  // Once this key exists, later calls to StartOptimization apply it instead of detecting again.
  PlainSettings::SetInt(kFinalKey, static_cast<int>(finalTier));
  engine::LogInfo("Final Device Tier: {}", TierName(finalTier));
  ApplyOptimizations(finalTier);
}

engine::Routine HybridDeviceOptimizer::RunBenchmark() {
  engine::LogInfo("Running performance benchmark...");
  const float start = engine::Time::time();
  // Yields each frame so the game keeps running and the FPS counter can measure. The counter is
  // read once, after the wait; nothing is averaged here.
  while (engine::Time::time() - start < benchmarkDuration)
    co_await engine::NextFrame();
  const auto fps = DevicePlatform::Current().lastAverageFps();
  if (!fps) {
    // Nothing measured: the benchmark must not lower the hardware tier.
    benchmarkTier = DeviceTier::High;
    co_return;
  }
  auto_bechmarkFps = static_cast<float>(*fps);
  engine::LogInfo("Average FPS: {:.1f}", auto_bechmarkFps);
  benchmarkTier = TierForFps(auto_bechmarkFps);
}

// The scale must be set before ApplyResolution uses it, and the level before FinishOptimization
// reads it back. A stored number outside the three tiers matches no case, so the level and scale
// stay as they were.
void HybridDeviceOptimizer::ApplyOptimizations(DeviceTier tier) {
  auto& device = DevicePlatform::Current();
  switch (tier) {
    case DeviceTier::High:
      device.SetQualityLevel(device.qualityLevelCount() - 1);
      auto_currentScale = 1.0f;
      break;
    case DeviceTier::Mid:
      device.SetQualityLevel(1);
      auto_currentScale = 0.8f;
      break;
    case DeviceTier::Low:
      device.SetQualityLevel(0);
      auto_currentScale = 0.6f;
      break;
  }
  ApplyResolution();
  FinishOptimization();
  engine::LogInfo("Applied settings for: {}", TierName(tier));
}

void HybridDeviceOptimizer::ApplyResolution() {
  auto_clampedScreenRes =
      resolution_math::CapTo720Unrounded(auto_originalScreenRes.x, auto_originalScreenRes.y);
  // A 1920x1080 display capped to 1280x720 becomes 768x432 at the Low scale of 0.6.
  const int w = resolution_math::RoundHalfEven(auto_clampedScreenRes.x * auto_currentScale);
  const int h = resolution_math::RoundHalfEven(auto_clampedScreenRes.y * auto_currentScale);
  DevicePlatform::Current().SetResolution(w, h, true);
  auto_currentScreenRes = {float(w), float(h)};
  if (GameManager::instance) {
    // GameManager may have measured a different screen size at its own start; its quit step
    // restores whatever is recorded here.
    GameManager::instance->auto_originalScreenRes = auto_originalScreenRes;
    GameManager::instance->auto_clampedScreenRes = auto_clampedScreenRes;
  }
}

void HybridDeviceOptimizer::FinishOptimization() {
  auto& device = DevicePlatform::Current();
  // Read back from the device, which may have clamped the requested level.
  auto_currentQualityLevel = device.GetQualityLevel();
  auto_currentHardwareLevel = PlainSettings::GetInt(kHardwareKey, 0);
  // -1 marks that benchmarking is off, as 0 already means Low.
  auto_currentBenchmarkLevel = runBenchmark ? PlainSettings::GetInt(kBenchmarkKey, 0) : -1;
  device.UpdateHeavyData();
}
