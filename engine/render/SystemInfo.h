#pragma once
// What the machine offers: memory, processors, the graphics device.

#include <string>

namespace engine {

class SystemInfo {
 public:
  /// Physical memory in megabytes.
  static int systemMemorySize();
  static int processorCount();
  /// The GL renderer's name with a window; "Null Device" without one.
  static std::string graphicsDeviceName();
};

}  // namespace engine
