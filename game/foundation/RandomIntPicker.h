#pragma once
// A random index into a list of choices that never repeats the previous pick.

#include "engine/core/Component.h"
#include "engine/util/NoRepeatPicker.h"

class RandomIntPicker : public engine::Component {
 public:
  bool setLengthOnlyOnce = false;  ///< Only the first SetRandomizerLength counts.
  bool auto_isLengthWasAlredySet = false;
  int auto_arrayLength = 0;
  int auto_randomInt = 0;

  /// Sets the number of choices; the pick history starts afresh.
  void SetRandomizerLength(int length);
  /// Returns an index in [0, length), never the previous one when there are two or more.
  int GetRandomInt();
  /// Draws once and drops the result (a hook for scenes).
  void TestRandomInt();

 private:
  engine::NoRepeatPicker _randomizer;  ///< Over auto_arrayLength choices.
};
