#pragma once
// Start-room scenery that slides away (speed in km/h) and switches off past a point.

#include <functional>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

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
