#include "game/foundation/RandomIntPicker.h"

#include "engine/core/Random.h"

int RandomIntPicker::NoRepeat::Select() {
  if (count <= 1) return last = 0;
  // Draw among the other count - 1 indices so one draw always suffices.
  int value = engine::Random::Range(0, last >= 0 && last < count ? count - 1 : count);
  if (last >= 0 && last < count && value >= last) ++value;
  return last = value;
}

void RandomIntPicker::SetRandomizerLength(int length) {
  if (setLengthOnlyOnce && auto_isLengthWasAlredySet) return;
  auto_arrayLength = length;
  _randomizer = NoRepeat{length, -1};
  if (setLengthOnlyOnce) auto_isLengthWasAlredySet = true;
}

int RandomIntPicker::GetRandomInt() {
  auto_randomInt =
      auto_arrayLength > 1 ? _randomizer.Select() : engine::Random::Range(0, auto_arrayLength);
  return auto_randomInt;
}

void RandomIntPicker::TestRandomInt() {
  GetRandomInt();
}
