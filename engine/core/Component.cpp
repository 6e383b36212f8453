/*
 * Forwards a component's requests to the live engine: enabling goes to its lifecycle code,
 * routines and delayed calls to its scheduler. Apart from stopping by handle, the scheduler calls
 * pass the component as owner. An engine must exist, because Engine::Current dereferences its
 * pointer unchecked.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"

namespace engine {

Component::~Component() = default;

// gameObject_ is null until the component is attached, so a constructor must not call this.
Transform& Component::transform() const {
  return gameObject_->transform();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // During a build only the flag changes; EnableTree reads it when the build ends.
  Engine& e = Engine::Current();
  if (!e.building()) e.RefreshComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Current().scheduler().Start(*this, {}, std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string_view name, Routine routine) {
  return Engine::Current().scheduler().Start(*this, name, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  Engine::Current().scheduler().Stop(handle);
}

void Component::StopRoutine(std::string_view name) {
  Engine::Current().scheduler().StopByName(*this, name);
}

void Component::StopAllRoutines() {
  Engine::Current().scheduler().StopAll(*this);
}

int Component::RunningRoutines(std::string_view name) const {
  return Engine::Current().scheduler().Count(*this, name);
}

void Component::CallLater(std::string_view name, float delay, std::function<void()> fn) {
  Engine::Current().scheduler().Call(*this, name, delay, -1, std::move(fn));
}

void Component::CallRepeating(std::string_view name, float first, float period,
                              std::function<void()> fn) {
  // CallLater passes -1 for a one-shot, so a negative period is raised to 0 to stay repeating.
  Engine::Current().scheduler().Call(*this, name, first, period < 0 ? 0 : period, std::move(fn));
}

void Component::CancelCalls(std::string_view name) {
  Engine::Current().scheduler().Cancel(*this, &name);
}

void Component::CancelCalls() {
  // The null pointer selects every name, unlike a pointer to an empty name.
  Engine::Current().scheduler().Cancel(*this, nullptr);
}

bool Component::IsCalling(std::string_view name) const {
  return Engine::Current().scheduler().IsCalling(*this, name);
}

}  // namespace engine
