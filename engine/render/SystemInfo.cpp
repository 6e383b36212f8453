/*
 * Queries the operating system, the thread library and the window on each call and caches nothing.
 */
#include "engine/render/SystemInfo.h"

#include <unistd.h>

#include <algorithm>
#include <thread>

#include "engine/platform/Window.h"

namespace engine {

int SystemInfo::systemMemorySize() {
  const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
  // sysconf gives -1 for a value it cannot tell, reported here as 0.
  if (pages <= 0 || size <= 0) return 0;
  // Widened before multiplying, so a 32-bit long cannot overflow: 4194304 pages of 4096 bytes give
  // 16384.
  return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

int SystemInfo::processorCount() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::string SystemInfo::graphicsDeviceName() {
  return Window::isOpen() ? Window::graphicsDeviceName() : "Null Device";
}

}  // namespace engine
