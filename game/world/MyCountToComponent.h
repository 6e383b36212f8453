#pragma once
// Rolls a number shown in a text from one value to another in countDuration seconds of game
// time, written in "#,#" (zero as "0"), one step per frame. The values are held in double
// precision, so every whole number a player can hold rolls to its exact text.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

class MyCountToComponent : public engine::Component {
 public:
  float countDuration = 2;  ///< Game seconds a roll takes.
  engine::Text* auto_text = nullptr;
  double auto_startValue = 0;
  double auto_finalValue = 0;

  /// Starts rolling `text` from startValue to finalValue (the routine "CountTo"); a roll
  /// still running goes on with the new values.
  void StartCount(engine::Text* text, double startValue, double finalValue);

 private:
  engine::Routine CountTo();
};
