#pragma once
// State machines that drive a model: parameters by name, states with clip lengths and speeds,
// transitions on parameter conditions, and named events at clip times.
//
// A controller (shared by every copy of a model) describes the machine; an Animator runs one.
// Each update, in game time (OnUpdate; still at time scale 0):
//   1. the first transition whose conditions hold (and whose exit time is reached, when it has
//      one) fires: from any state ("*") first, then from the current state, each in the order
//      added; the triggers it tested are used up, so a trigger fires its transition once;
//   2. the current state's time advances by deltaTime x speed (x its speed parameter);
//   3. events whose clip time the playhead passed fire once per pass, the current state's only;
//   4. the state's pose clip, if it has one, is written onto the model's parts, cross-faded
//      from the previous pose over the transition's duration.
// A trigger that no transition can use yet stays set until one can, or until ResetTrigger.
// Switching the object off resets the machine and the parameters to the entry state and the
// defaults (disabling only the component freezes it instead); Rebind does the same at once.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/PoseClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  ///< For every type: a bool or trigger is set when non-zero.
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// One test of a parameter: If / IfNot for bools and triggers, the others for numbers.
struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  ///< A state name, or "*" for any state.
  std::string to;
  std::vector<AnimatorCondition> conditions;  ///< All must hold.
  bool hasExitTime = false;
  float exitTime = 1;     ///< Normalised time of the state (1 = the end of its first pass).
  float duration = 0.1f;  ///< Cross-fade of the pose, game seconds.
};

/// A named event at a time of a state's clip.
struct AnimatorEventKey {
  float time;  ///< Seconds into the clip.
  std::string name;
};

struct AnimatorState {
  std::string name;
  float length = 1;  ///< Seconds of one pass of the clip.
  float speed = 1;
  bool loop = true;
  std::string clip;                  ///< A pose clip by name, or empty for none.
  std::string speedParameter;        ///< A float parameter that multiplies the speed, or empty.
  std::string cycleOffsetParameter;  ///< A float parameter: normalised start time, or empty.
  std::vector<AnimatorEventKey> events;
};

class AnimatorController {
 public:
  /// Declares a parameter.
  AnimatorController& Parameter(const std::string& name, AnimatorParameterType type,
                                float defaultValue = 0);
  /// Adds a state; the first one added is the entry state.
  AnimatorState& State(const std::string& name, float length = 1, bool loop = true);
  /// Adds a transition; transitions are tried in the order they were added.
  AnimatorTransition& Transition(const std::string& from, const std::string& to);

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
};

class Animator : public Component {
 public:
  /// Sets the machine to run (checked: transitions with unknown states or parameters are
  /// dropped with a log line) and rebinds.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // ---- Parameters (an unknown name or a wrong type is logged and ignored) ------------------
  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // ---- Events ------------------------------------------------------------------------------
  /// Calls fn each time the named animation event fires; returns the token that removes it.
  ListenerToken AddEventListener(const std::string& name, std::function<void()> fn);
  void RemoveEventListener(const std::string& name, ListenerToken token);
  /// Raised with the state's name each time a state is entered (the entry state included).
  Event<const std::string&> onStateEntered;

  // ---- State -------------------------------------------------------------------------------
  /// Puts the machine back to its entry state with default parameters, finds the model's
  /// parts again and puts them at rest.
  void Rebind();
  /// Advances the machine by `dt` game seconds (OnUpdate does this with deltaTime).
  void Step(float dt);
  const std::string& currentState() const;
  /// Time in the current state in passes of its clip (1.5 = halfway through the second pass).
  float normalizedTime() const { return normalizedTime_; }
  bool isInTransition() const { return fadeLeft_ > 0; }
  const PoseRig& rig() const { return rig_; }

  void OnWake() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnPoolReady() override { Rebind(); }

 private:
  struct Value {
    AnimatorParameterType type;
    float value;
  };
  Value* Find(const std::string& name, AnimatorParameterType type, const char* op);
  const Value* Find(const std::string& name, AnimatorParameterType type, const char* op) const;
  bool Holds(const AnimatorCondition& c) const;
  bool TryTransitions();
  void Enter(int state, float fade);
  void ResetMachine();
  void FireEvents(const AnimatorState& s, float from, float to);
  void ApplyPose(float dt);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<AnimatorTransition> transitions_;  // the checked ones
  std::map<std::string, Value> values_;
  std::map<std::string, Event<>> events_;
  PoseRig rig_;
  Pose fadeFrom_, pose_, blended_;
  int state_ = -1;  // -1 until the entry state is entered in the first step
  float normalizedTime_ = 0;
  float fadeLeft_ = 0, fadeLength_ = 0;
};

}  // namespace engine
