#pragma once
// A jump pad that plays its tween on contact.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Tween;
}  // namespace engine

/// Plays its tween from the start on any contact.
class MyCameraJumper : public engine::Component {
 public:
  engine::Ref<engine::Tween> tweenToPlay;
  void OnTriggerEnter(engine::Collider& other) override;
};
