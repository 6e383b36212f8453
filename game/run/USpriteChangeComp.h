#pragma once
// A sign that takes one of its sprites when switched on.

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
