#pragma once
// Runs an action after a delay in real seconds, as a routine of a host component: it goes on
// while the game is paused and never runs once the host is switched off or destroyed.

#include <functional>

#include "engine/core/Component.h"

class WaitExtansion {
 public:
  /// Runs `action` after `delay` real seconds on `host`; refused when the host is off.
  static engine::RoutineHandle Wait(engine::Component* host, float delay,
                                    std::function<void()> action);
};
