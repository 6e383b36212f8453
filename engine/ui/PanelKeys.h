#pragma once
// The desktop keys of open panels: Escape is "back", Enter presses the panel's default button.
//
// Every enabled PanelKeys joins a stack in the order it was switched on; the UI hands each
// Escape press (in the input phase, after the pointer) to the topmost one's `onBack`, and each
// Enter press to the topmost one's `defaultButton` when that is interactable. A panel that is
// switched off leaves the stack, so the panel beneath takes the keys again.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;

class PanelKeys : public Component {
 public:
  Event<> onBack;             ///< Escape while this panel is the topmost.
  Ref<Button> defaultButton;  ///< Pressed by Enter while this panel is the topmost.

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
