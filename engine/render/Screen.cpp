/*
 * Each size, density and full-screen query asks the open window or, failing that, falls back to
 * process-wide simulated values. The choice is made anew on each call, so opening or closing a
 * window changes the answers at once.
 */
#include "engine/render/Screen.h"

#include "engine/core/Log.h"
#include "engine/platform/Window.h"

namespace engine {
namespace {

struct Simulated {
  int width = 1280, height = 720;
  bool fullscreen = false;
};

Simulated& Sim() {
  static Simulated s;
  return s;
}

}  // namespace

int Screen::width() {
  return Window::isOpen() ? Window::width() : Sim().width;
}
int Screen::height() {
  return Window::isOpen() ? Window::height() : Sim().height;
}
float Screen::dpi() {
  return Window::isOpen() ? Window::dpi() : 96.0f;
}
bool Screen::fullScreen() {
  return Window::isOpen() ? Window::fullscreen() : Sim().fullscreen;
}

void Screen::SetResolution(int width, int height, bool fullscreen) {
  if (width <= 0 || height <= 0) {
    LogWarning("Ignoring a screen resolution of {}x{}", width, height);
    return;
  }
  // An open window takes the whole request; the simulated size stays as it was and is reported
  // again once the window closes.
  if (Window::isOpen()) {
    Window::SetSize(width, height, fullscreen);
    return;
  }
  Sim() = Simulated{width, height, fullscreen};
}

}  // namespace engine
