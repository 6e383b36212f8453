#pragma once
// A button: `onPointerDown` as the pointer goes down on it, `onClick` when it is released over
// the same button. Neither fires while the button is not interactable.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Event<> onClick;
  Event<> onPointerDown;

  void OnPointerDown(const Vec2& screen) override;
  void OnClick() override;
};

}  // namespace engine
