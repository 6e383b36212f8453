#pragma once
// The three quality levels: 0 "Low" (no rim light, no height fog, half the particles),
// 1 "Mid" (full shading), 2 "High" (full shading, finer sky). The level is the engine's until
// set again; the default is 2.

#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  static int GetQualityLevel();
  /// Sets the level (clamped to 0..2). Every change takes effect from the next frame.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static const std::vector<std::string>& names();
  /// Swap interval the window uses: 0 off, 1 every display refresh.
  static int vSyncCount();
  static void SetVSyncCount(int count);
};

}  // namespace engine
