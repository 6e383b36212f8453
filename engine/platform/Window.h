#pragma once
// The desktop window (SDL2) with its OpenGL 3.3 core context (libepoxy). With
// SDL_VIDEODRIVER=offscreen (or WindowOptions::offscreen) the context is an offscreen EGL
// surface: nothing is shown, but frames render and can be read back.
//
// PollEvents feeds engine::Input (keys, the mouse as pointer 0 with y from the bottom), turns
// focus changes into Engine::NotifyAppFocus, minimising and restoring into NotifyAppPause, and
// closing the window into Engine::RequestQuit. F11 toggles full screen.
//
// A driver loop: Open, then per frame PollEvents, engine.Tick(WaitForNextFrame()), Present;
// Close at the end. Read a screenshot after Tick and before Present.

#include <cstdint>
#include <string>

namespace engine {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool offscreen = false;  ///< No visible window (SDL's offscreen driver, EGL).
  bool fullscreen = false;
  bool vsync = true;
  bool resizable = true;
  std::string title = "Quelmar";
};

class Window {
 public:
  /// Opens the window and its GL context; false (logged) when no window can be made.
  static bool Open(const WindowOptions& options = {});
  static bool isOpen();
  /// Handles the pending window, keyboard and mouse events. Needs an engine.
  static void PollEvents();
  /// Shows the frame drawn since the last call (on an offscreen surface: waits until it is
  /// drawn, so frames never pile up in the driver).
  static void Present();
  static void Close();

  /// Waits to honour Application::targetFrameRate() (when above 0), then returns the real
  /// seconds since the previous call (the first call returns 1/60).
  static double WaitForNextFrame();

  /// The size of the drawing surface in pixels.
  static int width();
  static int height();
  static bool fullscreen();
  static void SetFullscreen(bool on);
  /// Resizes the window (windowed) or switches to full screen at the desktop size.
  static void SetSize(int width, int height, bool fullscreen);
  static void SetVSync(bool on);
  static float dpi();
  /// The GL renderer's name ("llvmpipe ...") once open, else "".
  static std::string graphicsDeviceName();
  /// Changes each time a context is made; GL objects of an older context are gone.
  static uint64_t contextEpoch();
  /// Counts Present calls (a frame drawn after the last one is still in the back buffer).
  static uint64_t presentCount();
};

}  // namespace engine
