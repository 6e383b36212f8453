#pragma once
// The words of a tunnel: one of them shows.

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

namespace u_tunnel_words {

/// Shows one word of the tunnel, at random; bound to the pool's spawn notice in the scene.
class UTunnelWords : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> array_words;
  void OnSpawned();
};

}  // namespace u_tunnel_words
