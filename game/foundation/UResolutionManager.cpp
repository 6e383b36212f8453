/*
 * Turns a quality level into a resolution, frame rate and vertical sync setting on the device.
 * OnStart reads the screen size and caps it to 720 lines, and SetQualityLevel scales that capped
 * size, so OnStart has to come first. The optional repeating check compares the last average frame
 * rate with two thresholds and steps the level, and quitting asks for the starting size again.
 */
#include "game/foundation/UResolutionManager.h"

#include "engine/storage/PlainSettings.h"
#include "game/foundation/DevicePlatform.h"
#include "game/foundation/ResolutionMath.h"

namespace u_resolution_manager {

void UResolutionManager::OnStart() {
  auto& device = DevicePlatform::Current();
  // Read before SetQualityLevel changes the resolution, since both the capped size and the restore
  // on quit are taken from it.
  auto_originalScreenRes = {float(device.screenWidth()), float(device.screenHeight())};
  auto_fixedHdScreenRes =
      resolution_math::CapTo720Unrounded(auto_originalScreenRes.x, auto_originalScreenRes.y);
  auto_startQuality = device.GetQualityLevel();
  const int wanted = forceHighQuality ? 2 : 1;
  if (device.GetQualityLevel() != wanted) SetQualityLevel(wanted);
  if (engine::PlainSettings::HasKey("myLOCAL_Graphics_FpsShow") &&
      engine::PlainSettings::GetInt("myLOCAL_Graphics_FpsShow") == 1)
    ShowFps(true);
  auto_currentQuality = device.GetQualityLevel();
}

void UResolutionManager::OnAppQuit() {
  DevicePlatform::Current().SetResolution(int(auto_originalScreenRes.x),
                                          int(auto_originalScreenRes.y), true);
}

void UResolutionManager::SetQualityLevel(int q) {
  if (q == 2) tempResProfile = highProfile;
  if (q == 1) tempResProfile = midProfile;
  if (q == 0) tempResProfile = lowProfile;
  auto& device = DevicePlatform::Current();
  device.SetQualityLevel(q);
  // Scales the capped size, not the current one, so repeated changes do not compound: a 2340 x
  // 1080 screen is capped to 1560 x 720, and the mid profile's 0.75 gives 1170 x 540.
  auto_currentResolution = auto_fixedHdScreenRes * tempResProfile.resolutionScale;
  device.SetResolution(static_cast<int>(auto_currentResolution.x),
                       static_cast<int>(auto_currentResolution.y), true);
  device.SetTargetFrameRate(tempResProfile.targetFramerate);
  device.SetVSyncCount(tempResProfile.vSync ? 1 : 0);
}

void UResolutionManager::ShowFps(bool show) {
  if (customFpsCounter) customFpsCounter->SetActive(show);
}

void UResolutionManager::StartAutoDetection() {
  CallRepeating("CheckPerformance", 4, 4, [this] { CheckPerformance(); });
}

void UResolutionManager::StopAutoDetection() {
  CancelCalls();
}

void UResolutionManager::CheckPerformance() {
  const auto average = DevicePlatform::Current().lastAverageFps();
  if (!average) return;
  const int fps = *average;
  // The level is stepped here because SetQualityLevel does not write auto_currentQuality. The
  // bounds keep the steps within 0 to 2, and with the default thresholds a rate from 25 to 55
  // inclusive changes nothing.
  if (fps > fpsHighTreshold && auto_currentQuality <= 1) SetQualityLevel(++auto_currentQuality);
  if (fps < fpsLowTreshold && auto_currentQuality > 0) SetQualityLevel(--auto_currentQuality);
}

}  // namespace u_resolution_manager
