#include "engine/render/Screen.h"

#include <unistd.h>

#include <algorithm>
#include <thread>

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
  if (Window::isOpen()) {
    Window::SetSize(width, height, fullscreen);
    return;
  }
  Sim() = Simulated{width, height, fullscreen};
}

int SystemInfo::systemMemorySize() {
  const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || size <= 0) return 0;
  return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

int SystemInfo::processorCount() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::string SystemInfo::graphicsDeviceName() {
  return Window::isOpen() ? Window::graphicsDeviceName() : "Null Device";
}

}  // namespace engine
