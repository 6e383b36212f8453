#pragma once
// Rolls a number shown in a text from one value to another in countDuration seconds of game
// time, written in "#,#" (zero as "0"), one step per frame.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

class MyCountToComponent : public engine::Component {
 public:
  float countDuration = 2;  ///< Game seconds a roll takes.
  engine::Text* auto_text = nullptr;
  float auto_startValue = 0;
  float auto_finalValue = 0;

  /// Starts rolling `text` from startValue to finalValue (the routine "CountTo").
  void StartCount(engine::Text* text, float startValue, float finalValue);

 private:
  engine::Routine CountTo();
};
