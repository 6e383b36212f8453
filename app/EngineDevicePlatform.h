#pragma once
// The device as the game's quality and resolution code sees it, forwarded to the engine's
// Screen, QualitySettings and SystemInfo; its running frame-rate counter is the engine's
// frame statistics.

#include "game/foundation/DevicePlatform.h"

namespace app {

class EngineDevicePlatform : public DevicePlatform {
 public:
  EngineDevicePlatform();
  int systemMemorySize() override;
  int processorCount() override;
  std::string graphicsDeviceName() override;
  int screenWidth() override;
  int screenHeight() override;
  /// Sets the size; on the desktop the window keeps its own full-screen choice (F11).
  void SetResolution(int w, int h, bool fullscreen) override;
  int GetQualityLevel() override;
  void SetQualityLevel(int level) override;
  void SetVSyncCount(int count) override;
  /// Redraws the quality label of the game manager's FPS overlay.
  void UpdateHeavyData() override;
  std::optional<int> lastAverageFps() override;
};

}  // namespace app
