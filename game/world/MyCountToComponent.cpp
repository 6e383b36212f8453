/*
 * A routine walks the stored start value toward the final one and writes the truncated number to
 * the text each frame.
 */
#include "game/world/MyCountToComponent.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/screens/ScreenFormats.h"

void MyCountToComponent::StartCount(engine::Text* text, double startValue, double finalValue) {
  auto_text = text;
  auto_startValue = startValue;
  auto_finalValue = finalValue;
  StartRoutine("CountTo", CountTo());
}

engine::Routine MyCountToComponent::CountTo() {
  const double distance = std::fabs(auto_finalValue - auto_startValue);
  // The rate is fixed when the roll begins: 0 to 500 in 2 seconds gives 250 a second, so a frame
  // of 0.02 s adds 5. With a duration of 0 or less the step is the whole distance.
  const double rate = countDuration > 0 ? distance / countDuration : distance;
  while (auto_startValue != auto_finalValue) {
    const double step = countDuration > 0 ? rate * engine::Time::deltaTime() : rate;
    // A remainder no larger than the step is assigned outright, which lets the loop's exact
    // comparison come true.
    if (std::fabs(auto_finalValue - auto_startValue) > step)
      auto_startValue += auto_finalValue >= auto_startValue ? step : -step;
    else
      auto_startValue = auto_finalValue;
    if (auto_text)
      auto_text->text = FormatCountOrZero(static_cast<long long>(std::trunc(auto_startValue)));
    co_await engine::NextFrame();
  }
}
