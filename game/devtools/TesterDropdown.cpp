/*
 * Keeps an index and its label in step: each change passes through SetValueWithoutNotify, and
 * SetValue then raises the event.
 */
#include "game/devtools/TesterDropdown.h"

#include "engine/ui/Text.h"

void TesterDropdown::SetValue(int value) {
  SetValueWithoutNotify(value);
  onValueChanged.Invoke(value_);
}

void TesterDropdown::SetValueWithoutNotify(int value) {
  value_ = value;
  RefreshShownValue();
}

void TesterDropdown::Step(int direction) {
  const int n = int(options.size());
  if (n == 0) return;
  // Adding n keeps a backward step positive: with 3 options, 0 - 1 gives -1, then 2.
  SetValue(((value_ + direction) % n + n) % n);
}

void TesterDropdown::RefreshShownValue() {
  if (!label) return;
  const std::string shown =
      value_ >= 0 && value_ < int(options.size()) ? options[value_] : std::to_string(value_);
  label->text = caption.empty() ? shown : caption + ": " + shown;
}
