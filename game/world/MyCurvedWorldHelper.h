#pragma once
// The bend of the world per level type. The run's stand-in until the curved world is built:
// it remembers the mode last asked for.

#include <string>

#include "engine/core/Component.h"

class MyCurvedWorldHelper : public engine::Component {
 public:
  std::string auto_currentMode;  ///< "normal", "stampede" or "boss": the bend last asked for.

  /// Sets the bend of the corridor and normal levels at once.
  void SetCurvedNormal() { auto_currentMode = "normal"; }
  /// Blends to the bend of the stampede levels.
  void PlayCurvedWorldStampede() { auto_currentMode = "stampede"; }
  /// Sets the bend of the boss levels at once.
  void SetCurvedBoss() { auto_currentMode = "boss"; }
};
