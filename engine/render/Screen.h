#pragma once
// The screen the game draws to: the window's drawing surface, or, without a window, a
// simulated one (1280 x 720 unless set), so cameras and UI lay out alike in headless runs.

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

}  // namespace engine
