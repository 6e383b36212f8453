#pragma once
// Components and their hooks.
//
// Lifecycle (the rules game code relies on):
// - OnWake runs once, when the component's object is first active in the hierarchy; inside
//   Instantiate for an active template, after the whole tree exists. A component on an object
//   that was never active has not woken.
// - OnEnable runs each time the component becomes enabled while its object is active in the
//   hierarchy; OnDisable each time that ends (switching off the object or an ancestor, clearing
//   `enabled`, destroying, a pool despawn).
// - OnStart runs once, before the component's first OnUpdate or OnFixedStep, deferred until it
//   is first enabled and active. Components enabled during a frame start before their first
//   OnUpdate.
// - Destroy takes effect at the end of the frame: OnDisable, then OnDestroy.
// - A component joins the fixed-step, update and late-update phases only if it overrides that
//   hook. Each phase runs over a snapshot: components added during the phase wait for the next
//   frame, components removed during it are skipped.
//
// Routines (C++20 coroutines) and delayed calls belong to a component; see Routine.h.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Engine;
class Component;
void Destroy(Component* component);

/// Bits for the hooks a component type overrides; the engine skips the others.
enum HookBits : uint32_t {
  kHookFixedStep = 1u << 0,
  kHookUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  kHookTrigger = 1u << 3,
  kHookCollision = 1u << 4,
  kHookApp = 1u << 5,
  kHookVisibility = 1u << 6,
};

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  // ---- Hooks (all optional) --------------------------------------------------------------
  virtual void OnWake() {}                              ///< Once, when first active.
  virtual void OnEnable() {}                            ///< Each time it becomes live.
  virtual void OnStart() {}                             ///< Once, before the first update.
  virtual void OnUpdate() {}                            ///< Every frame, game clock.
  virtual void OnFixedStep() {}                         ///< Every fixed step, before physics.
  virtual void OnLateUpdate() {}                        ///< Every frame, after tweens.
  virtual void OnDisable() {}                           ///< Each time it stops being live.
  virtual void OnDestroy() {}                           ///< Once, when destroyed (if woken).
  virtual void OnTriggerEnter(Collider& /*other*/) {}   ///< In the fixed step.
  virtual void OnTriggerStay(Collider& /*other*/) {}    ///< In the fixed step.
  virtual void OnTriggerExit(Collider& /*other*/) {}    ///< In the fixed step.
  virtual void OnCollisionEnter(Collision& /*hit*/) {}  ///< In the fixed step.
  virtual void OnAppPause(bool /*paused*/) {}   ///< The app went to (or left) the background.
  virtual void OnAppFocus(bool /*focused*/) {}  ///< The window gained or lost focus.
  virtual void OnAppQuit() {}                   ///< The app is quitting.
  virtual void OnBecameVisible() {}             ///< A renderer of the object came into view.
  virtual void OnBecameInvisible() {}           ///< ... and went out of view.
  /// Once, when a pool has made the object to wait switched off for its first spawn: the
  /// engine's components make room there for what that spawn fills (particles, poses), so a
  /// spawn in a level allocates nothing. Plays, starts and draws nothing.
  virtual void OnPoolReady() {}

  // ---- State -----------------------------------------------------------------------------
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  /// Switches the component on or off; OnEnable/OnDisable follow when the object is active.
  void SetEnabled(bool on);
  /// True while enabled and its object is active in the hierarchy (and it has woken).
  bool isActiveAndEnabled() const { return live_; }
  bool woken() const { return woken_; }
  bool started() const { return started_; }
  Lifetime& lifetime() { return lifetime_; }
  uint32_t hooks() const { return hooks_; }

  template <class T>
  T* GetComponent() const;

  // ---- Routines (see Routine.h) ------------------------------------------------------------
  /// Starts a routine that runs at once until its first wait. Refused (empty handle, logged)
  /// when the object is not active. Ends when the object is switched off or destroyed;
  /// disabling only this component does not end it.
  RoutineHandle StartRoutine(Routine routine);
  /// The same, under a name that StopRoutine(name) can stop.
  RoutineHandle StartRoutine(std::string_view name, Routine routine);
  /// Stops one routine (safe from inside it: it ends at its next wait).
  void StopRoutine(RoutineHandle handle);
  /// Stops every running instance started under the name.
  void StopRoutine(std::string_view name);
  /// Stops every routine of this component.
  void StopAllRoutines();
  /// Counts routines of this component still running (under a name, or all).
  int RunningRoutines(std::string_view name = {}) const;

  // ---- Delayed calls by name, game clock --------------------------------------------------
  /// Calls fn once after `delay` game seconds. Stands still at time scale 0.
  void CallLater(std::string_view name, float delay, std::function<void()> fn);
  /// Calls fn after `first` game seconds, then every `period` game seconds.
  void CallRepeating(std::string_view name, float first, float period, std::function<void()> fn);
  /// Cancels the pending calls under a name.
  void CancelCalls(std::string_view name);
  /// Cancels every pending call of this component.
  void CancelCalls();
  /// True while a call under the name is pending; a one-shot call no longer is once it runs
  /// (inside it, `if (!IsCalling(n)) CallLater(n, ...)` re-arms it).
  bool IsCalling(std::string_view name) const;

  // ---- When each timed thing ends ---------------------------------------------------------
  //   timed thing                       clock        switch-off       destroy
  //   routine (StartRoutine)            its waits    ends             ends
  //   WaitExtansion::Wait (a routine)   real         ends             ends
  //   delayed call (CallLater / ...)    game         goes on          ends
  //   tween component                   its clock    pauses, no event ends
  //   value tween (of a component)      game         goes on          ends
  // Nothing timed outlives its owner's destruction; a scene unload destroys its objects.
  // Where switching off must end a delayed call or value tween, cancel it in OnDisable.

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scheduler;
  friend void Destroy(Component*);
  GameObject* gameObject_ = nullptr;
  Lifetime lifetime_;
  uint32_t hooks_ = 0;
  bool enabled_ = true;
  bool live_ = false;
  bool woken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  int32_t phaseSlot_[3] = {-1, -1, -1};  // slots in the fixed, update and late lists
  uint32_t routineEpoch_ = 0;            // bumped when the owner is switched off
};

/// Which hooks T overrides, found at compile time from the type of &T::Hook.
template <class T>
constexpr uint32_t HooksOf() {
  uint32_t h = 0;
  if (!std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>) h |= kHookFixedStep;
  if (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) h |= kHookUpdate;
  if (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
  if (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
      !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)> ||
      !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>)
    h |= kHookTrigger;
  if (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(Collision&)>)
    h |= kHookCollision;
  if (!std::is_same_v<decltype(&T::OnAppPause), void (Component::*)(bool)> ||
      !std::is_same_v<decltype(&T::OnAppFocus), void (Component::*)(bool)> ||
      !std::is_same_v<decltype(&T::OnAppQuit), void (Component::*)()>)
    h |= kHookApp;
  if (!std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()> ||
      !std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>)
    h |= kHookVisibility;
  return h;
}

}  // namespace engine
