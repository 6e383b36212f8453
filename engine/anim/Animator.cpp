/*
 * Builds animation state machines and runs them on a model. SetController keeps a checked copy of
 * the controller's transitions and rebinds; from then on each Step enters the entry state if none
 * is active, tries the transitions, advances the time, fires events and writes the pose. The
 * setters only store values in values_, which the conditions, the speed and the start offset read
 * in a later step. Listeners run in the middle of a step and may reset or replace the machine, so
 * Step checks the state again after each call that can reach them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr int kMaxPassesPerStep = 1000;  // bounds the event loop of a very short looping clip

bool IsFlag(AnimatorParameterType t) {
  return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
}

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

}  // namespace

// ---- Controller --------------------------------------------------------------------------------

AnimatorController& AnimatorController::Parameter(const std::string& name,
                                                  AnimatorParameterType type, float defaultValue) {
  parameters.push_back({name, type, defaultValue});
  return *this;
}

// The caller fills in the clip, speed and events through the returned reference. It points into
// the vector, so use it before the next call to State, which may move the elements.
AnimatorState& AnimatorController::State(const std::string& name, float length, bool loop) {
  AnimatorState s;
  s.name = name;
  s.length = length;
  s.loop = loop;
  states.push_back(std::move(s));
  return states.back();
}

// Names are not checked here, so a transition may be added before its states; SetController does
// the checking. The reference is good until the next call to Transition.
AnimatorTransition& AnimatorController::Transition(const std::string& from, const std::string& to) {
  AnimatorTransition t;
  t.from = from;
  t.to = to;
  transitions.push_back(std::move(t));
  return transitions.back();
}

// ---- Setup -------------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // A null controller is allowed: it leaves no transitions and no parameters, and Step then does
  // nothing.
  controller_ = std::move(controller);
  transitions_.clear();
  if (controller_) {
    const AnimatorController& c = *controller_;
    auto hasState = [&](const std::string& n) {
      return std::any_of(c.states.begin(), c.states.end(),
                         [&](const AnimatorState& s) { return s.name == n; });
    };
    auto param = [&](const std::string& n) -> const AnimatorParameter* {
      for (const auto& p : c.parameters)
        if (p.name == n) return &p;
      return nullptr;
    };
    for (const AnimatorState& s : c.states)
      if (!s.clip.empty() && !PoseClip::Find(s.clip))
        LogWarning("Animator: state {} names an unknown pose clip {}", s.name, s.clip);
    // Copied by value because the controller is shared and const, while the exit time below may
    // have to be filled in.
    for (AnimatorTransition t : c.transitions) {
      std::string label = t.from + " -> " + t.to;
      if ((t.from != "*" && !hasState(t.from)) || !hasState(t.to)) {
        LogError("Animator: transition {} names an unknown state; dropped", label);
        continue;
      }
      bool ok = true;
      for (const AnimatorCondition& cond : t.conditions) {
        const AnimatorParameter* p = param(cond.parameter);
        bool flagTest = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
        // Flags accept only If and IfNot, and numbers only the comparisons. The loop goes on after
        // a bad condition so that each one is logged.
        if (!p || flagTest != IsFlag(p->type)) {
          LogError("Animator: transition {} tests {} {}; dropped", label, cond.parameter,
                   p ? "with the wrong kind of condition" : "which is not a parameter");
          ok = false;
        }
      }
      if (!ok) continue;
      // An empty condition list counts as fulfilled, so without an exit time this transition would
      // fire as soon as its state was tried.
      if (t.conditions.empty() && !t.hasExitTime) {
        LogWarning(
            "Animator: transition {} has no condition and no exit time; it waits for "
            "the end of the state",
            label);
        t.hasExitTime = true;
        t.exitTime = 1;
      }
      transitions_.push_back(std::move(t));
    }
  }
  // Must follow the checks and also puts state_ back to -1, so an index into the old controller's
  // states is not used on the new one.
  Rebind();
}

void Animator::Rebind() {
  // The old binding is put to rest with the last applied pose, so this comes before Bind replaces
  // the parts and before blended_ is cleared.
  rig_.RestoreRest(blended_);
  rig_.Bind(transform());
  fadeFrom_.clear();
  pose_.clear();
  blended_.clear();
  // Room for the poses now (the model is usually built by then), not in the first step.
  fadeFrom_.reserve(rig_.size());
  pose_.reserve(rig_.size());
  blended_.reserve(rig_.size());
  ResetMachine();
}

// Leaves state_ at -1 instead of entering the entry state, so onStateEntered is raised in the next
// Step and not during a reset.
void Animator::ResetMachine() {
  const std::vector<AnimatorParameter> none;
  const auto& parameters = controller_ ? controller_->parameters : none;
  // The same parameters as before (a pooled model coming back) are reset in place.
  bool same = values_.size() == parameters.size();
  for (size_t i = 0; same && i < parameters.size(); ++i)
    same = values_.count(parameters[i].name) > 0;
  if (!same) values_.clear();
  for (const AnimatorParameter& p : parameters) {
    float v = p.defaultValue;
    // Flags are stored as exactly 0 or 1 and integers as whole numbers. A default of 2.6 becomes
    // 3; unrounded, GetInteger would cut it to 2 and no Equals test could match it.
    if (IsFlag(p.type)) v = v != 0 ? 1.0f : 0.0f;
    if (p.type == AnimatorParameterType::Int) v = std::round(v);
    if (same)
      values_.find(p.name)->second = {p.type, v};
    else
      values_[p.name] = {p.type, v};
  }
  state_ = -1;
  normalizedTime_ = 0;
  fadeLeft_ = fadeLength_ = 0;
}

void Animator::OnWake() {
  Rebind();
}

void Animator::OnUpdate() {
  Step(Time::deltaTime());
}

void Animator::OnDisable() {
  // Only the object going off resets the machine; clearing `enabled` freezes it where it is.
  if (enabled()) ResetMachine();
}

// ---- Parameters --------------------------------------------------------------------------------

Animator::Value* Animator::Find(const std::string& name, AnimatorParameterType type,
                                const char* op) {
  // Shares the const lookup below. Casting const away is allowed because this overload runs on a
  // non-const Animator.
  return const_cast<Value*>(static_cast<const Animator*>(this)->Find(name, type, op));
}

// Returns null for an unknown name and for a type that differs at all, so SetFloat on an Int
// parameter is refused. The setters then do nothing and the getters return false or 0; op only
// names the caller in the log.
const Animator::Value* Animator::Find(const std::string& name, AnimatorParameterType type,
                                      const char* op) const {
  auto it = values_.find(name);
  if (it == values_.end()) {
    LogWarning("Animator on {}: {}(\"{}\"): no such parameter", gameObject().name(), op, name);
    return nullptr;
  }
  if (it->second.type != type) {
    LogWarning("Animator on {}: {}(\"{}\"): the parameter is a {}", gameObject().name(), op, name,
               TypeName(it->second.type));
    return nullptr;
  }
  return &it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (Value* v = Find(name, AnimatorParameterType::Bool, "SetBool")) v->value = value ? 1.0f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (Value* v = Find(name, AnimatorParameterType::Int, "SetInteger"))
    v->value = static_cast<float>(value);
}
void Animator::SetFloat(const std::string& name, float value) {
  if (Value* v = Find(name, AnimatorParameterType::Float, "SetFloat")) v->value = value;
}
// A trigger is a flag, not a counter: setting it twice before a transition uses it has the effect
// of setting it once.
void Animator::SetTrigger(const std::string& name) {
  if (Value* v = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) v->value = 1.0f;
}
void Animator::ResetTrigger(const std::string& name) {
  if (Value* v = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->value = 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
  const Value* v = Find(name, AnimatorParameterType::Bool, "GetBool");
  return v && v->value != 0;
}
int Animator::GetInteger(const std::string& name) const {
  const Value* v = Find(name, AnimatorParameterType::Int, "GetInteger");
  return v ? static_cast<int>(v->value) : 0;
}
float Animator::GetFloat(const std::string& name) const {
  const Value* v = Find(name, AnimatorParameterType::Float, "GetFloat");
  return v ? v->value : 0.0f;
}
// Looks at the name only and logs nothing, so it suits a test for optional parameters.
bool Animator::HasParameter(const std::string& name) const {
  return values_.count(name) > 0;
}

// ---- Events ------------------------------------------------------------------------------------

ListenerToken Animator::AddEventListener(const std::string& name, std::function<void()> fn) {
  // The entry is created on demand and the name is not checked against the controller. Neither
  // SetController nor Rebind clears events_, so listeners outlive both.
  return events_[name].AddListener(std::move(fn));
}

void Animator::RemoveEventListener(const std::string& name, ListenerToken token) {
  if (auto it = events_.find(name); it != events_.end()) it->second.RemoveListener(token);
}

// ---- Running -----------------------------------------------------------------------------------

const std::string& Animator::currentState() const {
  // The function returns a reference, so the empty name needs storage that outlives the call.
  static const std::string kNone;
  if (!controller_ || state_ < 0) return kNone;
  return controller_->states[state_].name;
}

bool Animator::Holds(const AnimatorCondition& c) const {
  auto it = values_.find(c.parameter);
  if (it == values_.end()) return false;
  float v = it->second.value;
  switch (c.mode) {
    case ConditionMode::If:
      return v != 0;
    case ConditionMode::IfNot:
      return v == 0;
    case ConditionMode::Greater:
      return v > c.threshold;
    case ConditionMode::Less:
      return v < c.threshold;
    case ConditionMode::Equals:
      return v == c.threshold;
    case ConditionMode::NotEqual:
      return v != c.threshold;
  }
  return false;
}

// Takes at most one transition per step. It sees the time reached by the previous step: with
// length 1, speed 1 and dt 0.25, an exit time of 1 is reached in the fourth step and used in the
// fifth.
bool Animator::TryTransitions() {
  const std::string& here = controller_->states[state_].name;
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : transitions_) {
      bool fromAny = t.from == "*";
      // Pass 0 looks at "*" transitions and skips those leading to the current state, which would
      // otherwise restart it for as long as their conditions held. Pass 1 takes those that name
      // the current state, and these may lead back to it.
      if (pass == 0 ? (!fromAny || t.to == here) : (fromAny || t.from != here)) continue;
      if (t.hasExitTime && normalizedTime_ < t.exitTime) continue;
      if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                       [&](const AnimatorCondition& c) { return Holds(c); }))
        continue;
      // Cleared before Enter, so a trigger set again by an onStateEntered listener is kept for a
      // later step.
      for (const AnimatorCondition& c : t.conditions)
        if (values_[c.parameter].type == AnimatorParameterType::Trigger)
          values_[c.parameter].value = 0;
      const auto& states = controller_->states;
      // The search succeeds because SetController dropped transitions to unknown states.
      int to =
          static_cast<int>(std::find_if(states.begin(), states.end(),
                                        [&](const AnimatorState& s) { return s.name == t.to; }) -
                           states.begin());
      Enter(to, t.duration);
      return true;
    }
  }
  return false;
}

void Animator::Enter(int state, float fade) {
  const AnimatorState& s = controller_->states[state];
  if (fade > 0) {
    // The fade starts from the pose last shown, even if that was itself half blended, so
    // interrupting a fade causes no jump.
    fadeFrom_ = blended_;
    fadeLeft_ = fadeLength_ = fade;
  } else {
    fadeLeft_ = fadeLength_ = 0;
  }
  state_ = state;
  normalizedTime_ = 0;
  if (!s.cycleOffsetParameter.empty()) {
    auto it = values_.find(s.cycleOffsetParameter);
    // An offset of 0.25 starts a quarter of the way through the pass; negative values start at 0.
    if (it != values_.end()) normalizedTime_ = std::max(0.0f, it->second.value);
  }
  // Comes last because a listener may rebind or replace the machine; nothing after it relies on
  // the state just set.
  onStateEntered.Invoke(s.name);
}

void Animator::FireEvents(const AnimatorState& s, float from, float to) {
  // When time stands still nothing fires, not even an event at time 0.
  if (s.events.empty() || to <= from) return;
  const float length = std::max(s.length, 1e-4f);
  if (!s.loop) {
    float a = std::min(from, 1.0f) * length, b = std::min(to, 1.0f) * length;
    // The window excludes its end, so the end of a clip that does not loop needs its own test.
    // With length 2 and a step from 0.9 to 1.2, a is 1.8 and b is 2; an event at 2 fails t < b and
    // fires through reachedEnd, once.
    bool reachedEnd = from < 1.0f && to >= 1.0f;
    for (const AnimatorEventKey& e : s.events) {
      float t = std::clamp(e.time, 0.0f, length);
      if ((t >= a && t < b) || (reachedEnd && t >= length)) events_[e.name].Invoke();
    }
    return;
  }
  // Normalised time keeps counting across passes. A step from 1.75 to 2.25 looks at passes 1 and
  // 2, so with length 1 an event at 0.9 fires at 1.9 and one at 0.1 fires at 2.1.
  int first = static_cast<int>(std::floor(from)), last = static_cast<int>(std::floor(to));
  last = std::min(last, first + kMaxPassesPerStep);
  for (int pass = first; pass <= last; ++pass)
    for (const AnimatorEventKey& e : s.events) {
      float at = static_cast<float>(pass) + std::clamp(e.time, 0.0f, length) / length;
      if (at >= from && at < to) events_[e.name].Invoke();
    }
}

void Animator::Step(float dt) {
  auto keep = controller_;  // a listener may replace the controller while this runs
  if (!keep || keep->states.empty()) return;
  if (state_ < 0) Enter(0, 0);
  if (state_ < 0) return;  // a listener switched the object off
  TryTransitions();
  // Rebinding or replacing the controller in a listener also leaves state_ at -1, so below this
  // line it indexes the states of keep.
  if (state_ < 0) return;
  const AnimatorState& s = keep->states[state_];
  float speed = s.speed;
  if (!s.speedParameter.empty())
    if (auto it = values_.find(s.speedParameter); it != values_.end()) speed *= it->second.value;
  // Converts seconds to passes: dt 0.1 at speed 2 with length 0.5 gives 0.4. A negative speed
  // holds the time still, and the lower bound on the length avoids a division by zero.
  float step = std::max(0.0f, dt * speed / std::max(s.length, 1e-4f));
  float from = normalizedTime_;
  normalizedTime_ += step;
  int state = state_;
  FireEvents(s, from, normalizedTime_);
  if (state_ != state || controller_ != keep) return;  // an event listener changed the machine
  ApplyPose(dt);
}

void Animator::ApplyPose(float dt) {
  const AnimatorState& s = controller_->states[state_];
  // With no parts bound the fade still runs down, so isInTransition ends on time.
  if (rig_.size() == 0) {
    fadeLeft_ = std::max(0.0f, fadeLeft_ - dt);
    return;
  }
  // Each step starts from a reset pose, which is also what a state without a clip shows.
  rig_.ResetPose(pose_);
  if (!s.clip.empty())
    if (auto clip = PoseClip::Find(s.clip)) {
      // A looping state wraps, so 2.25 samples at 0.25, while the others hold their last frame.
      // The fraction is scaled by the clip's own length, so the state's length decides how long a
      // pass takes.
      float n =
          s.loop ? normalizedTime_ - std::floor(normalizedTime_) : std::min(normalizedTime_, 1.0f);
      clip->Sample(n * clip->length(), rig_, pose_);
    }
  if (fadeLeft_ > 0) {
    fadeLeft_ = std::max(0.0f, fadeLeft_ - dt);
    // The weight of the new pose. With a fade of 0.2 s and dt 0.05 it is 0.25 in the step that
    // entered the state and 1 in the fourth. The state's speed does not affect it.
    float w = fadeLength_ > 0 ? 1.0f - fadeLeft_ / fadeLength_ : 1.0f;
    BlendPoses(fadeFrom_, pose_, w, blended_);
  } else {
    blended_ = pose_;
  }
  // blended_ must stay as applied: the next fade starts from it and Rebind hands it to
  // RestoreRest.
  rig_.Apply(blended_);
}

}  // namespace engine
