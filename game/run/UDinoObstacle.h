#pragma once
// A dinosaur obstacle: its animator's pose and, optionally, a random size.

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

namespace u_dino_obstacle {

/// Sets the animator's "ObstacleClass" and, optionally, a random uniform scale when switched on.
class UDinoObstacle : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  int animIndexToSet = 0;
  bool useRandomScale = false;
  float scaleMin = 1, scaleMax = 1;
  float auto_randomScale = 1;

  void OnEnable() override { SetRandomDinoState(); }
  void SetRandomDinoState();
};

}  // namespace u_dino_obstacle
