#pragma once
// The distance beacon: it moves forward at a fixed speed while the runner travels, and its
// X gives the run's whole metres and score. The run director starts and stops it; it is
// never moved back during a run, so distance adds up over every level and corridor.

#include "engine/core/Component.h"

namespace u_gameplay_manager {
class UGameplayManager;
}

class Baliza : public engine::Component {
 public:
  bool startTravel = false;
  int myMultiplier = 1;        ///< The player's score multiplier, read when switched on.
  float balizaSpeed = 10;      ///< Metres per second.
  float metersMultiplier = 1;  ///< Factor on the speed.
  u_gameplay_manager::UGameplayManager* gameplayManRef = nullptr;

  /// Reads the multiplier from the save store.
  void OnEnable() override;
  /// Moves on game time and writes the director's metres and score.
  void OnUpdate() override;
};
