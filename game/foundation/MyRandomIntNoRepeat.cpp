/*
 * Draws a value again and again until it differs from the previous one, which a start value can
 * preset.
 */
#include "game/foundation/MyRandomIntNoRepeat.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

void MyRandomIntNoRepeat::OnWake() {
  lastValue = startValue;
}

void MyRandomIntNoRepeat::SetStartValue(int startInt) {
  startValue = lastValue = startInt;
}

void MyRandomIntNoRepeat::SetMinMaxValues(int min, int max) {
  minValue = min;
  maxValue = max;
}

int MyRandomIntNoRepeat::GetRandomInt() {
  // A single value could repeat forever in the loop below; widening first keeps the subtraction
  // from overflowing int.
  if (static_cast<long long>(maxValue) - minValue < 2) {
    engine::LogWarning("Range must include at least two values to avoid repetition.");
    return minValue;
  }
  int value;
  do {
    value = engine::Random::Range(minValue, maxValue);
  } while (value == lastValue);
  lastValue = auto_lastDeliveredInt = value;
  return value;
}
