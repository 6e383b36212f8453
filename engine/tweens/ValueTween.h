#pragma once
// Value tweens: one float moved from a start to a target over a time, through a setter, for
// fades and counters. Several may drive one value at once (each calls the setter every frame).
// A value tween belongs to a component and dies with it: once the owner is destroyed the
// setter and the completion are never called again. Switching the owner off does not stop it.

#include <cstdint>
#include <functional>

#include "engine/tweens/Easing.h"
#include "engine/tweens/Tween.h"

namespace engine {

class Component;

/// Identifies one value tween; 0 is none.
using ValueTweenId = uint32_t;

class ValueTween {
 public:
  /// Moves a value from `from` to `to` over `seconds` (game time unless told otherwise),
  /// calling `setter` each frame in the tweens step and `onComplete` once after the last
  /// setter call. Returns 0 (logged) without an owner.
  static ValueTweenId To(Component* owner, float from, float to, float seconds,
                         std::function<void(float)> setter, std::function<void()> onComplete = {},
                         Ease ease = Ease::Linear, TweenClock clock = TweenClock::Game);
  /// Stops one value tween where it is; its completion never runs.
  static void Cancel(ValueTweenId id);
  /// Stops every value tween of an owner.
  static void CancelAll(const Component* owner);
  /// True while the tween has not completed, been cancelled or lost its owner.
  static bool IsRunning(ValueTweenId id);
};

}  // namespace engine
