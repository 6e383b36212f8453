#pragma once
// An on/off switch: a click flips `isOn`; `onValueChanged` tells the new state whenever it
// changes. The optional `graphic` (a check mark) is shown exactly while the toggle is on.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  /// Sets the state; fires onValueChanged when it changed.
  void SetIsOn(bool on);
  /// Sets the state without firing (loading a stored setting into the screen).
  void SetIsOnWithoutNotify(bool on);

  void OnEnable() override;
  void OnClick() override;

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace engine
