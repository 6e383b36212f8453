#pragma once
// The screen the game draws to: the window's drawing surface, or, without a window, a
// simulated one (1280 x 720 unless set), so cameras and UI lay out alike in headless runs.

#include <string>

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static bool fullScreen();
  /// Resizes the window (or the simulated screen when there is none).
  static void SetResolution(int width, int height, bool fullscreen);
};

class SystemInfo {
 public:
  /// Physical memory in megabytes.
  static int systemMemorySize();
  static int processorCount();
  /// The GL renderer's name with a window; "Null Device" without one.
  static std::string graphicsDeviceName();
};

}  // namespace engine
