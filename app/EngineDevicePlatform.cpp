/*
 * Answers the game's questions about the device from the engine and passes its quality and
 * resolution settings on to it. Each setter calls the DevicePlatform version first and then
 * applies the setting to the engine.
 */
#include "app/EngineDevicePlatform.h"

#include "engine/core/Engine.h"
#include "engine/core/FrameStats.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SystemInfo.h"
#include "game/devtools/FpsOverlays.h"
#include "game/foundation/GameManager.h"

namespace app {

EngineDevicePlatform::EngineDevicePlatform() {
  // Read once, at construction, so the screen must already have its size: Run opens the window or
  // sets the resolution before it installs this object.
  nativeWidth = engine::Screen::width();
  nativeHeight = engine::Screen::height();
}

int EngineDevicePlatform::systemMemorySize() {
  return engine::SystemInfo::systemMemorySize();
}
int EngineDevicePlatform::processorCount() {
  return engine::SystemInfo::processorCount();
}
std::string EngineDevicePlatform::graphicsDeviceName() {
  return engine::SystemInfo::graphicsDeviceName();
}
int EngineDevicePlatform::screenWidth() {
  return engine::Screen::width();
}
int EngineDevicePlatform::screenHeight() {
  return engine::Screen::height();
}

void EngineDevicePlatform::SetResolution(int w, int h, bool fullscreen) {
  DevicePlatform::SetResolution(w, h, fullscreen);
  engine::Screen::SetResolution(w, h, engine::Screen::fullScreen());
}

int EngineDevicePlatform::GetQualityLevel() {
  return engine::QualitySettings::GetQualityLevel();
}
void EngineDevicePlatform::SetQualityLevel(int level) {
  DevicePlatform::SetQualityLevel(level);
  // Sends the inherited qualityLevel, not the argument, so the base call has to come first.
  engine::QualitySettings::SetQualityLevel(qualityLevel);
}
void EngineDevicePlatform::SetVSyncCount(int count) {
  DevicePlatform::SetVSyncCount(count);
  engine::QualitySettings::SetVSyncCount(count);
}

void EngineDevicePlatform::UpdateHeavyData() {
  DevicePlatform::UpdateHeavyData();
  GameManager* gm = GameManager::instance.get();
  // A missing manager, an empty reference and an overlay of another type all end as null here, and
  // nothing is redrawn.
  if (auto* overlay =
          gm ? dynamic_cast<MyCustomFpsCounter*>(gm->customFpsScriptRef.get()) : nullptr)
    overlay->UpdateHeavyData();
}

std::optional<int> EngineDevicePlatform::lastAverageFps() {
  // Engine::Current() is asked for only once an engine exists; before that there is no average to
  // give.
  if (!engine::Engine::Exists()) return std::nullopt;
  return engine::Engine::Current().Service<engine::FrameStats>().averageFps();
}

}  // namespace app
