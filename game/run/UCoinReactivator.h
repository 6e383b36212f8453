#pragma once
// A coin row that comes back whole each time it is used.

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
