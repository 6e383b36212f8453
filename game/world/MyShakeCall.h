#pragma once
// One-shot camera shakes played by animation events. The run's stand-in until the camera
// shakes are built: each call is counted and does nothing else.

#include "engine/core/Component.h"

class MyShakeCall : public engine::Component {
 public:
  int auto_shakesPlayed = 0;

  void StepSheake() { ++auto_shakesPlayed; }
  void RoarSheake() { ++auto_shakesPlayed; }
  void HitShake() { ++auto_shakesPlayed; }
};
