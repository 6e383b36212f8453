#pragma once
// A dragonfly that hops between points of its obstacle.

#include <memory>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class SpriteRenderer;
class Texture;
}  // namespace engine

namespace u_obstacle_libelula {

/// Hops its dragonfly to a random point, waits 1..2 game seconds, and again, while on.
class UObstacleLibelula : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> arrayMovePoints;
  engine::Ref<engine::GameObject> dragonGO;
  int auto_randomIndex = 0;
  float waitTimeMin = 1, waitTimeMax = 2;  ///< Game seconds.
  bool enableMovement = false;

  /// The hop routine; ends at once when enableMovement is off.
  engine::Routine MoveToPoint();
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace u_obstacle_libelula
