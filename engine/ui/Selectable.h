#pragma once
// The base of the widgets that react to the pointer (Button, Toggle, Slider).
//
// The UI hands a press to the nearest selectable on the object the pointer hit or above it.
// A selectable that is not interactable (its own flag, or a canvas group above it) still
// takes the press, so nothing beneath reacts, but it does nothing with it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Selectable : public Component {
 public:
  bool interactable = true;
  /// Draws the widget's branch darker and a little smaller while it is held, and greyed while
  /// it is not interactable.
  bool showsState = true;

  /// True while the pointer that went down on it is held.
  bool isPressed() const { return pressed_; }

  /// True when enabled, active, interactable, and no canvas group above forbids it.
  bool isInteractable() const;

  // ---- Pointer notices from the UI (screen pixels, origin bottom-left) -------------------
  virtual void OnPointerDown(const Vec2& /*screen*/) {}
  /// The pointer moved while pressed on this widget (anywhere on the screen).
  virtual void OnDrag(const Vec2& /*screen*/) {}
  /// The pointer was released over the same widget it was pressed on.
  virtual void OnClick() {}

 private:
  friend class UiSystem;
  bool pressed_ = false;
};

}  // namespace engine
