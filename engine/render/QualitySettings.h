#pragma once
// The three quality levels: 0 "Low" (no rim light, no height fog, half the particles, small
// far objects and objects under a few pixels left out, round shapes always in their simplest
// mesh), 1 "Mid" (full shading, objects under a pixel left out, simplest round shapes under
// 64 pixels), 2 "High" (everything; simplest round shapes under 32 pixels, the middle ones
// under 96). The level is the
// engine's until set again; the default is 2.

#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  static int GetQualityLevel();
  /// Sets the level (clamped to 0..2). Every change takes effect from the next frame.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static const std::vector<std::string>& names();
  /// What the renderer leaves out at the current level: renderers whose bounding sphere is
  /// smaller on screen than `minPixels` across, and, farther than `drawDistance` times the
  /// camera's far plane, those smaller than `farMinPixels` (the sky's sun and clouds stay).
  /// Meshes with simpler versions (`Mesh::lod`) draw the simplest while smaller than
  /// `lodPixels`, the one before it while smaller than three times that, and so on; their
  /// few-pixel version (`Mesh::tiny`) while smaller than `tinyPixels`. Without `skyGradient`
  /// the sky is one colour, its colour a little above the horizon.
  struct Culling {
    float minPixels;
    float drawDistance;
    float farMinPixels;
    float lodPixels;
    float tinyPixels;
    bool skyGradient;
  };
  static Culling culling();
  /// Swap interval the window uses: 0 off, 1 every display refresh.
  static int vSyncCount();
  static void SetVSyncCount(int count);
};

}  // namespace engine
