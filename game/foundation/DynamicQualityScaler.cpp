/*
 * Steps the quality level up or down from the measured frame rate and resizes the screen to match.
 * A repeating check moves currentQualityLevel, then ApplySettings clamps it, compares it with the
 * device's level and, only on a difference, sets the device and the scaled resolution. OnStart has
 * to run first, because the scaling works from the capped display size recorded there.
 */
#include "game/foundation/DynamicQualityScaler.h"

#include <algorithm>

#include "game/foundation/DevicePlatform.h"
#include "game/foundation/ResolutionMath.h"

void DynamicQualityScaler::OnStart() {
  auto& device = DevicePlatform::Current();
  device.SetVSyncCount(0);
  device.SetTargetFrameRate(targetFPS);
  currentQualityLevel = std::clamp(device.GetQualityLevel(), 0, device.qualityLevelCount() - 1);
  TakeLevelEntries();
  auto_originalScreenRes = {float(device.displayWidth()), float(device.displayHeight())};
  auto_clampedScreenRes =
      resolution_math::CapTo720Unrounded(auto_originalScreenRes.x, auto_originalScreenRes.y);
  SetScaledResolution();
}

void DynamicQualityScaler::OnAppQuit() {
  DevicePlatform::Current().SetResolution(int(auto_originalScreenRes.x),
                                          int(auto_originalScreenRes.y), true);
}

// A level with no entry in a list keeps the earlier scale or letter, so the two lists may differ
// in length.
void DynamicQualityScaler::TakeLevelEntries() {
  const auto level = static_cast<size_t>(currentQualityLevel);
  if (level < array_resolutionScales.size()) currentScale = array_resolutionScales[level];
  if (level < qualityLetters.size()) auto_QualityLetter = qualityLetters[level];
}

// With the default scales, a capped size of 1280x720 at level 1 (0.8) gives 1024x576.
void DynamicQualityScaler::SetScaledResolution() {
  const int w = resolution_math::RoundHalfEven(auto_clampedScreenRes.x * currentScale);
  const int h = resolution_math::RoundHalfEven(auto_clampedScreenRes.y * currentScale);
  DevicePlatform::Current().SetResolution(w, h, true);
  auto_currentScreenRes = {float(w), float(h)};
}

void DynamicQualityScaler::StartChecking() {
  CallRepeating("CheckPerformance", initialSecondsToSkip, checkInterval,
                [this] { CheckPerformance(); });
}

void DynamicQualityScaler::StopChecking() {
  // Records the level that SettingsResetQualityLevel goes back to.
  auto_startQualityLevel = currentQualityLevel;
  CancelCalls();
}

void DynamicQualityScaler::CheckPerformance() {
  float fps = fpsTestValue;
  if (!isTestFps) {
    const auto average = DevicePlatform::Current().lastAverageFps();
    if (!average) return;  // no counter runs: nothing to judge
    fps = static_cast<float>(*average);
  }
  fpsAvg = fps;
  // Both comparisons are strict, so averages from 25 to 55 leave the level alone under the default
  // thresholds.
  if (fps < lowFPSThreshold) {
    DowngradeQuality();
  } else if (fps > highFPSThreshold) {
    UpgradeQuality();
  }
}

void DynamicQualityScaler::DowngradeQuality() {
  --currentQualityLevel;
  ApplySettings();
}

void DynamicQualityScaler::UpgradeQuality() {
  ++currentQualityLevel;
  ApplySettings();
}

void DynamicQualityScaler::ApplySettings() {
  auto& device = DevicePlatform::Current();
  currentQualityLevel = std::clamp(currentQualityLevel, 0, device.qualityLevelCount() - 1);
  // At the lowest level a downgrade goes from 0 to -1, is clamped back to 0 and ends here, without
  // setting the resolution again.
  if (currentQualityLevel == device.GetQualityLevel()) return;
  device.SetQualityLevel(currentQualityLevel);
  TakeLevelEntries();
  SetScaledResolution();
}

void DynamicQualityScaler::SettingsSetQualityLevel(int level) {
  currentQualityLevel = level;
  ApplySettings();
}

void DynamicQualityScaler::SettingsResetQualityLevel() {
  currentQualityLevel = auto_startQualityLevel;
  ApplySettings();
}
