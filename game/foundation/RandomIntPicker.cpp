/*
 * Hands out random indexes through a picker that is rebuilt whenever a new length is accepted.
 */
#include "game/foundation/RandomIntPicker.h"

#include "engine/core/Random.h"

void RandomIntPicker::SetRandomizerLength(int length) {
  if (setLengthOnlyOnce && auto_isLengthWasAlredySet) return;
  auto_arrayLength = length;
  _randomizer = engine::NoRepeatPicker(length);
  if (setLengthOnlyOnce) auto_isLengthWasAlredySet = true;
}

int RandomIntPicker::GetRandomInt() {
  // With one choice a repeat is unavoidable, so a plain draw replaces the picker.
  auto_randomInt =
      auto_arrayLength > 1 ? _randomizer.Next() : engine::Random::Range(0, auto_arrayLength);
  return auto_randomInt;
}

void RandomIntPicker::TestRandomInt() {
  GetRandomInt();
}
