#pragma once
// A compact choice control for the tester panel: a caption, the chosen option and two arrow
// buttons that step through the options. It raises onValueChanged with the new index.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Text;
}

class TesterDropdown : public engine::Component {
 public:
  std::string caption;
  std::vector<std::string> options;
  engine::Text* label = nullptr;
  engine::Event<int> onValueChanged;

  int value() const { return value_; }
  /// Sets the index (any int: the tester panel ignores values it does not know) and notifies.
  void SetValue(int value);
  /// Sets the index without notifying anyone.
  void SetValueWithoutNotify(int value);
  /// Steps to the previous or next option, wrapping around, and notifies.
  void Step(int direction);
  void OnEnable() override { RefreshShownValue(); }
  /// Writes "caption: option" into the label.
  void RefreshShownValue();

 private:
  int value_ = 0;
};
