#pragma once
// Scenery that slides toward -X with the run's scroll speed.

#include <functional>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace u_move_comp {

/// Moves its object at the game manager's scroll speed while the run is being played.
class UMoveComp : public engine::Component {
 public:
  float speedDivider = 1;
  void OnUpdate() override;
};

}  // namespace u_move_comp
