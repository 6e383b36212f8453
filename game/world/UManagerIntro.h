#pragma once
// The intro scene's director: while the intro shows, it runs the game's start-up work in
// order (old save keys migrated, stored volumes applied, the cloud polled for a restore, the
// quality tier measured), then loads the next scene through the loading scene.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class IntroCloudDataHelper;

namespace u_manager_intro {

class UManagerIntro : public engine::Component {
 public:
  /// Game seconds of frame-rate measurement before the quality benchmark is read.
  float benchmarkDelay = 2.0f;
  /// Game seconds the intro's loading bar takes; then the next scene loads.
  float loadingDuration = 3.0f;
  engine::Ref<IntroCloudDataHelper> cloudHelper;

  void OnStart() override;
  /// Reads the frame rate measured so far and sets the quality tier from it.
  void CheckBenchmark();
  /// Loads the scene after the intro through the loading scene.
  void LoadLevel();
  /// The scene the intro leads to: the menu, else the run.
  static std::string NextScene();
};

}  // namespace u_manager_intro
