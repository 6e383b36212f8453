/*
 * Turns mouse or touch drags into flags that last one frame. OnUpdate clears them, records the
 * press, measures the drag from startTouch and, past DEADZONE, sets one direction and ends the
 * drag.
 */
#include "game/run/MobileInput.h"

#include <cmath>

#include "engine/input/Input.h"

using engine::Input;

void MobileInput::Reset() {
  isDraging = false;
  swipeDelta = engine::Vec2(0);
}

void MobileInput::OnUpdate() {
  tap = swipeRight = swipeLeft = swipeDown = swipeUp = false;

  if (Input::GetMouseButtonDown(0)) {
    tap = isDraging = true;
    startTouch = Input::mousePosition();
  } else if (Input::GetMouseButtonUp(0)) {
    isDraging = false;
    Reset();
  }

  if (Input::touchCount() > 0) {
    const engine::Touch t = Input::GetTouch(0);
    if (t.phase == engine::TouchPhase::Began) {
      tap = isDraging = true;
      startTouch = t.position;
    } else if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) {
      isDraging = false;
      Reset();
    }
  }

  swipeDelta = engine::Vec2(0);
  if (isDraging) {
    if (Input::touchCount() > 0)
      swipeDelta = Input::GetTouch(0).position - startTouch;
    else if (Input::GetMouseButton(0))
      swipeDelta = Input::mousePosition() - startTouch;
  }

  // A drag of (120, -90) is 150 pixels long and mostly horizontal, so it reads as right; equal
  // extents count as vertical.
  if (glm::length(swipeDelta) > DEADZONE) {
    const float x = swipeDelta.x, y = swipeDelta.y;
    if (std::fabs(x) > std::fabs(y)) {
      if (x < 0)
        swipeLeft = true;
      else
        swipeRight = true;
    } else if (y < 0) {
      swipeDown = true;
    } else {
      swipeUp = true;
    }
    // Ends the drag, so one press gives one swipe. It also zeroes swipeDelta, so SwipeDelta()
    // reads zero in the frame a direction flag is set.
    Reset();
  }
}
