/*
 * Implements the in-memory setters and hands out one shared platform, which Current creates on
 * first use and Install replaces.
 */
#include "game/foundation/DevicePlatform.h"

#include <algorithm>

#include "engine/core/Application.h"

namespace {
std::shared_ptr<DevicePlatform>& Installed() {
  static std::shared_ptr<DevicePlatform> platform;
  return platform;
}
}  // namespace

void DevicePlatform::SetResolution(int w, int h, bool full) {
  width = w;
  height = h;
  fullscreen = full;
  resolutionsSet.emplace_back(w, h);
}

void DevicePlatform::SetQualityLevel(int level) {
  // Clamping keeps the level a valid index: with three levels, 5 becomes 2 and -1 becomes 0.
  qualityLevel = std::clamp(level, 0, qualityLevelCount() - 1);
}

void DevicePlatform::SetTargetFrameRate(int fps) {
  targetFrameRate = fps;
  engine::Application::SetTargetFrameRate(fps);
}

DevicePlatform& DevicePlatform::Current() {
  if (!Installed()) Installed() = std::make_shared<DevicePlatform>();
  return *Installed();
}

// After a null is installed, the next Current creates a fresh in-memory platform.
void DevicePlatform::Install(std::shared_ptr<DevicePlatform> platform) {
  Installed() = std::move(platform);
}
