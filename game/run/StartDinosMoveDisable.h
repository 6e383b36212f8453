#pragma once
// The start dinosaurs: they slide away while anything scrolls and switch off past a point.

#include <functional>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// Moves the start dinosaurs while playing (or while anything still scrolls) and switches them
/// off once past finalPosX.
class StartDinosMoveDisable : public engine::Component {
 public:
  float speedDivider = 1;
  float finalPosX = -30;
  void OnUpdate() override;
};
