#pragma once
// What the quality and resolution code needs from the device and the renderer: memory,
// processors, graphics device, screen size, quality level, frame pacing, the fixed render
// settings, the running FPS counter and the FPS overlay's quality label. The base class keeps
// all of it in memory (headless runs, tests); the app installs one that forwards to the
// renderer's QualitySettings, Screen and SystemInfo.

#include <memory>
#include <optional>
#include <string>
#include <vector>

class DevicePlatform {
 public:
  virtual ~DevicePlatform() = default;

  // ---- Device ----------------------------------------------------------------------------
  virtual int systemMemorySize() { return memoryMB; }  ///< Megabytes.
  virtual int processorCount() { return processors; }
  virtual std::string graphicsDeviceName() { return gpuName; }

  // ---- Screen ----------------------------------------------------------------------------
  virtual int screenWidth() { return width; }
  virtual int screenHeight() { return height; }
  /// The display's own size, which SetResolution does not change.
  virtual int displayWidth() { return nativeWidth; }
  virtual int displayHeight() { return nativeHeight; }
  /// Sets the screen resolution (full screen or windowed).
  virtual void SetResolution(int w, int h, bool fullscreen);

  // ---- Quality ---------------------------------------------------------------------------
  virtual int GetQualityLevel() { return qualityLevel; }
  /// Sets the quality level (0 low, 1 mid, 2 high), applying its expensive changes at once.
  virtual void SetQualityLevel(int level);
  virtual int qualityLevelCount() { return 3; }
  virtual void SetVSyncCount(int count) { vSyncCount = count; }
  /// Sets the frame rate the window loop aims for (also the engine's Application target).
  virtual void SetTargetFrameRate(int fps);
  /// No pixel lights, no real-time reflection probes, no shadows, low shadow resolution.
  virtual void ApplyFixedRenderSettings() { fixedRenderSettingsApplied = true; }

  // ---- FPS counter and overlay -----------------------------------------------------------
  /// Returns the running FPS counter's last average (whole frames per second), or none when
  /// no counter runs.
  virtual std::optional<int> lastAverageFps() { return averageFps; }
  /// Redraws the FPS overlay's quality label.
  virtual void UpdateHeavyData() { ++heavyDataUpdates; }

  /// Returns the installed platform (a memory one until the app installs another).
  static DevicePlatform& Current();
  static void Install(std::shared_ptr<DevicePlatform> platform);

  // The memory model's state (read and set by tests).
  int memoryMB = 4096, processors = 8;
  std::string gpuName = "headless";
  int width = 1280, height = 720;
  int nativeWidth = 1280, nativeHeight = 720;
  bool fullscreen = false;
  int qualityLevel = 1;
  int vSyncCount = 1, targetFrameRate = -1;
  bool fixedRenderSettingsApplied = false;
  std::optional<int> averageFps;
  int heavyDataUpdates = 0;
  std::vector<std::pair<int, int>> resolutionsSet;  ///< Every SetResolution, in order.
};
