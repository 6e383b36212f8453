#pragma once
// A random integer in [minValue, maxValue) that never equals the previous one.

#include "engine/core/Component.h"

class MyRandomIntNoRepeat : public engine::Component {
 public:
  int minValue = 0;
  int maxValue = 10;    ///< Excluded.
  int startValue = -1;  ///< Counts as the previous value before the first draw.
  int auto_lastDeliveredInt = 0;
  int lastValue = -1;

  void OnWake() override;
  /// Sets the value the next draw avoids.
  void SetStartValue(int startInt);
  /// Sets the range [min, max); the previous value is kept.
  void SetMinMaxValues(int min, int max);
  /// Draws from the game's generator; a range of fewer than two values logs and gives min.
  int GetRandomInt();
};
