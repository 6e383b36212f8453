#pragma once
// The ears of the scene (usually on the camera) and the global audio pause.

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  ~AudioListener() override;
  /// Holds (true) or releases (false) every audio source at once; real clock.
  static void SetPause(bool paused);
  /// True while the global pause holds every source.
  static bool pause();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  bool registered_ = false;
};

}  // namespace engine
