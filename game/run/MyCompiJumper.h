#pragma once
// A little dinosaur that keeps hopping.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Tween;
}  // namespace engine

/// A little dinosaur that jumps when switched on and again at each JumpFinished.
class MyCompiJumper : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Tween> tweenToPlay;
  void OnEnable() override { JumpFinished(); }
  /// Fires the animator's "Jump" and plays the tween from the start (bound to its arrival).
  void JumpFinished();
};
