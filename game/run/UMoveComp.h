#pragma once
// Decor movers: scenery that slides toward -X with the run's scroll speed.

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

/// Moves start-room scenery (in km/h: divided by 3.6) and switches it off past a point.
class MyStartRoomsDisabler : public engine::Component {
 public:
  bool isIntro = false;
  /// The intro scene's room generator; its speed is read through introScrollSpeedKmh.
  engine::Ref<engine::Component> isIntroLevelGenRef;
  std::function<float()> introScrollSpeedKmh;
  engine::Ref<engine::GameObject> destroyPoint;
  void OnUpdate() override;
};

/// Moves the start dinosaurs while playing (or while anything still scrolls) and switches them
/// off once past finalPosX.
class StartDinosMoveDisable : public engine::Component {
 public:
  float speedDivider = 1;
  float finalPosX = -30;
  void OnUpdate() override;
};
