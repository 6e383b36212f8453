#pragma once
// The look of the world (sky, lights, fog, rim light) per weather preset. This is the run's
// stand-in until the weather look is built: it remembers what it was asked for and logs it.

#include <string>

#include "engine/core/Component.h"

struct TimeSO;

class myEnvironmentColors : public engine::Component {
 public:
  int auto_currentRimDirection = 0;  ///< The rim index last set.
  std::string auto_lastLook;         ///< "global" or the name of the preset last asked for.

  /// Takes a random enabled weather preset (applied on the next frame by the real look).
  void SetGlobalColor();
  /// Takes the given preset (the corridor's look, say).
  void SetCustomColor(const TimeSO* time);
  /// Sets the global rim direction at once: 0 corridor and normal, 1 stampede, 2 boss.
  void SetRimLight(int rimIndex);
};
