#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // Game code raises no exceptions; one escaping a routine ends that routine, logged.
  try {
    throw;
  } catch (const std::exception& e) {
    LogError("A routine ended with an exception: {}", e.what());
  } catch (...) {
    LogError("A routine ended with an unknown exception");
  }
}

namespace detail {
void SuspendCurrentRoutine(std::coroutine_handle<> leaf, WaitKind kind, double amount,
                           std::function<bool()> predicate) {
  Engine::Current().scheduler().Suspend(leaf, kind, amount, std::move(predicate));
}
}  // namespace detail

}  // namespace engine
