#pragma once
// The camera sway. The run's stand-in until the camera sway is built: it keeps the flag the
// run director switches.

#include "engine/core/Component.h"

class MyJiggle : public engine::Component {
 public:
  bool camShakeAcive = false;

  void StartJiggle() { camShakeAcive = true; }
  void StopJiggle() { camShakeAcive = false; }
  /// Puts the camera holder back at its rest pose.
  void ResetJiggle() {}
};
