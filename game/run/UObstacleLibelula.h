#pragma once
// Track variety: a dragonfly that hops between points, dinosaurs with a pose and a random
// size, tunnel words, coin rows that come back, and sprite swaps.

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

namespace u_tunnel_words {

/// Shows one word of the tunnel, at random; bound to the pool's spawn notice in the scene.
class UTunnelWords : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> array_words;
  void OnSpawned();
};

}  // namespace u_tunnel_words

namespace u_coin_reactivator {

/// Switches every coin of its row back on at its first start and every switch-on.
class UCoinReactivator : public engine::Component {
 public:
  int index = 0;  ///< The loop's position.
  void OnEnable() override { Reactivate(); }
  void OnStart() override { Reactivate(); }
  void Reactivate();
};

}  // namespace u_coin_reactivator

namespace u_sprite_change_comp {

/// Gives a sprite renderer one of its sprites when switched on; with waitForThis only while
/// the run is being played.
class USpriteChangeComp : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRender;
  std::vector<std::shared_ptr<engine::Texture>> arraySprites;
  bool waitForThis = false;
  std::vector<engine::Ref<engine::GameObject>> array_disable, array_enable;

  void OnEnable() override;
  void DisableObjects();
  void EnableObjects();
  void ChangeSprite();
};

}  // namespace u_sprite_change_comp
