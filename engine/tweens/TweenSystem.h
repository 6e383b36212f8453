#pragma once
// The engine service that moves tween components and value tweens in the tweens step
// (Engine::onTweens). Game code uses Tween and ValueTween; this is their plumbing.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tweens/Easing.h"
#include "engine/tweens/Tween.h"
#include "engine/tweens/ValueTween.h"

namespace engine {

class TweenSystem {
 public:
  TweenSystem();
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  /// Adds a live tween component to the phase (from its OnEnable).
  void Register(Tween& tween);
  /// Takes it out again (from its OnDisable or destructor).
  void Unregister(Tween& tween);
  /// True while the tweens step of a frame runs.
  bool inPhase() const { return inPhase_; }

  struct Value {
    ValueTweenId id = 0;
    Ref<Component> owner;
    float from = 0, to = 0, duration = 0;
    double elapsed = 0;
    Ease ease = Ease::Linear;
    TweenClock clock = TweenClock::Game;
    std::function<void(float)> setter;
    std::function<void()> onComplete;
    bool running = true;
  };
  ValueTweenId AddValue(Value value);
  Value* FindValue(ValueTweenId id);
  void CancelOwner(const Component* owner);

 private:
  void Tick();
  void AdvanceValue(Value& v, float gameDt, float realDt);

  std::vector<Tween*> tweens_;
  bool holes_ = false;
  // A deque, so listeners and setters adding value tweens never move the running ones.
  std::deque<Value> values_;
  ValueTweenId lastId_ = 0;
  bool inPhase_ = false;
  ListenerToken phaseToken_ = 0;
};

}  // namespace engine
