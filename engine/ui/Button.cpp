/*
 * Passes pointer presses and clicks on to the button's public events.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerDown(const Vec2& /*screen*/) {
  onPointerDown.Invoke();
}

void Button::OnClick() {
  onClick.Invoke();
}

}  // namespace engine
