#pragma once
// The on-screen run buttons. Each acts on the pointer-down of its button (bound by the scene
// to Button::onPointerDown), so the action fires as the finger lands, not on release.

#include "engine/core/Component.h"

namespace engine {
class Tween;
}
namespace u_player_controller {
class UPlayerController;
}

class UIButtonJump : public engine::Component {
 public:
  u_player_controller::UPlayerController* playerRef = nullptr;
  void OnPointerDown();
};

class UIButtonSlide : public engine::Component {
 public:
  u_player_controller::UPlayerController* playerRef = nullptr;
  void OnPointerDown();
};

class UiButtonHit : public engine::Component {
 public:
  u_player_controller::UPlayerController* playerRef = nullptr;
  void OnPointerDown();
};

class UiButtonDash : public engine::Component {
 public:
  u_player_controller::UPlayerController* playerRef = nullptr;
  void OnPointerDown();
};

class UiButtonPlayTween : public engine::Component {
 public:
  engine::Tween* tweenToPlay = nullptr;
  /// Restarts the tween from its start, forward.
  void OnPointerDown();
};
