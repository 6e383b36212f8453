#pragma once
// The older swipe reader: per-frame flags, reported while the finger is still moving once it
// has passed DEADZONE pixels. Nothing in the run reads it; FastSwipeController drives the
// runner.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class MobileInput : public engine::Component {
 public:
  static constexpr float DEADZONE = 100;  ///< Pixels.

  bool Tap() const { return tap; }
  engine::Vec2 SwipeDelta() const { return swipeDelta; }
  bool SwipeRight() const { return swipeRight; }
  bool SwipeLeft() const { return swipeLeft; }
  bool SwipeDown() const { return swipeDown; }
  bool SwipeUp() const { return swipeUp; }

  void OnUpdate() override;

 private:
  void Reset();

  bool tap = false, swipeRight = false, swipeLeft = false, swipeDown = false, swipeUp = false;
  engine::Vec2 swipeDelta{0}, startTouch{0};
  bool isDraging = false;
};
