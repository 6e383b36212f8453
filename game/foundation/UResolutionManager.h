#pragma once
// A quality controller a scene may hold: a fixed profile per quality level (resolution scale,
// frame rate, vertical sync), mid or high at start, and an optional check every 4 game
// seconds that moves one level on the frame rate.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class ResolutionHelper;

namespace u_resolution_manager {

struct ResolutionProfileStruct {
  std::string profileName;
  float resolutionScale = 0;
  int targetFramerate = 0;
  bool vSync = false;
  bool postProcess = false;
};

class UResolutionManager : public engine::Component {
 public:
  int fpsLowTreshold = 25;
  int fpsHighTreshold = 55;
  engine::Vec2 auto_originalScreenRes{0}, auto_fixedHdScreenRes{0}, auto_currentResolution{0};
  int auto_startQuality = 0;
  int auto_currentQuality = 0;
  bool forceHighQuality = false;
  ResolutionProfileStruct lowProfile{"Low", 0.5f, 60, false, false};
  ResolutionProfileStruct midProfile{"Medium", 0.75f, 60, false, false};
  ResolutionProfileStruct highProfile{"High", 1.0f, 60, false, false};
  ResolutionProfileStruct tempResProfile;
  engine::Ref<engine::GameObject> customFpsCounter;
  engine::Ref<ResolutionHelper> auto_resHelperRef;

  void OnStart() override;
  void OnAppQuit() override;
  /// Applies the profile of a level: quality, resolution (truncated), frame rate, vsync.
  void SetQualityLevel(int q);
  void ShowFps(bool show);
  /// Checks the frame rate every 4 game seconds.
  void StartAutoDetection();
  void StopAutoDetection();
  void CheckPerformance();
};

}  // namespace u_resolution_manager
