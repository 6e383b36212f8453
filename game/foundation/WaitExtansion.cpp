/*
 * Starts a routine on the host that waits and then calls the action; a null host gives an empty
 * handle, and an empty action is skipped.
 */
#include "game/foundation/WaitExtansion.h"

namespace {
engine::Routine WaitThen(float delay, std::function<void()> action) {
  co_await engine::RealSeconds(delay);
  if (action) action();
}
}  // namespace

engine::RoutineHandle WaitExtansion::Wait(engine::Component* host, float delay,
                                          std::function<void()> action) {
  if (!host) return {};
  return host->StartRoutine(WaitThen(delay, std::move(action)));
}
