#pragma once
// An obstacle that takes the left, middle or right third of the track.

#include <vector>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// Puts its object on the left lane, the middle or the right lane, one in three each.
class ObstacleMoverComponent : public engine::Component {
 public:
  engine::Ref<engine::GameObject> goToMove;
  int auto_randomInt = 0;
  void OnEnable() override;
};
