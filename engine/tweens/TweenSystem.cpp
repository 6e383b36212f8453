/*
 * Moves all tweens once per onTweens event: Tick advances the registered components first, then
 * the value tweens. Components are raw pointers in a vector and each knows its own slot; value
 * tweens live by value in a deque. Removing either kind only marks it, with a null slot or a
 * cleared running flag, and Tick compacts both containers after its loops. The ValueTween
 * functions reach the same list through the engine's service.
 */
#include "engine/tweens/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

TweenSystem::TweenSystem() {
  phaseToken_ = Engine::Current().onTweens.AddListener([this] { Tick(); });
}

TweenSystem::~TweenSystem() {
  if (Engine::Exists()) Engine::Current().onTweens.RemoveListener(phaseToken_);
  // Tweens that outlive the service must not call back into it.
  for (Tween* t : tweens_)
    if (t) {
      t->system_ = nullptr;
      t->slot_ = -1;
    }
}

void TweenSystem::Register(Tween& tween) {
  // A repeated call changes nothing, so a tween never holds two slots.
  if (tween.system_ == this) return;
  tween.system_ = this;
  tween.slot_ = static_cast<int32_t>(tweens_.size());
  tweens_.push_back(&tween);
}

void TweenSystem::Unregister(Tween& tween) {
  if (tween.system_ != this) return;
  // The slot is emptied, not erased, so the other tweens' slots and a running Tick loop keep their
  // indices.
  if (tween.slot_ >= 0 && tween.slot_ < static_cast<int32_t>(tweens_.size()))
    tweens_[tween.slot_] = nullptr;
  tween.system_ = nullptr;
  tween.slot_ = -1;
  holes_ = true;
}

ValueTweenId TweenSystem::AddValue(Value value) {
  // Ids wrap after 4294967295; the second increment skips 0, which stands for no tween.
  if (++lastId_ == 0) ++lastId_;
  value.id = lastId_;
  values_.push_back(std::move(value));
  return lastId_;
}

TweenSystem::Value* TweenSystem::FindValue(ValueTweenId id) {
  // A stopped tween can stay listed until the end of the next Tick, so its id must not be found.
  for (auto& v : values_)
    if (v.id == id && v.running) return &v;
  return nullptr;
}

void TweenSystem::CancelOwner(const Component* owner) {
  for (auto& v : values_)
    if (v.owner.get() == owner) v.running = false;
}

void TweenSystem::Tick() {
  inPhase_ = true;
  const float gameDt = Time::deltaTime();
  const float realDt = Time::unscaledDeltaTime();
  const int64_t frame = Time::frameCount();
  // Over a snapshot: tweens switched on during the phase wait for the next frame.
  const size_t tweenCount = tweens_.size();
  // Indexing stays valid if Advance registers a tween and the vector reallocates. A tween
  // unregistered earlier in the loop reads as null.
  for (size_t i = 0; i < tweenCount; ++i)
    if (Tween* t = tweens_[i]) t->Advance(t->clock() == TweenClock::Game ? gameDt : realDt, frame);
  // Counted after the loop above, so value tweens added while components advanced still move in
  // this step.
  const size_t valueCount = values_.size();
  for (size_t i = 0; i < valueCount; ++i)
    AdvanceValue(values_[i], gameDt, realDt);
  inPhase_ = false;

  if (holes_) {
    std::erase(tweens_, nullptr);
    // Slots must follow the shift: from [A, null, C], C moves from 2 to 1, and a stale slot would
    // make Unregister clear the wrong entry.
    for (size_t i = 0; i < tweens_.size(); ++i)
      tweens_[i]->slot_ = static_cast<int32_t>(i);
    holes_ = false;
  }
  while (!values_.empty() && !values_.front().running)
    values_.pop_front();
  if (std::any_of(values_.begin(), values_.end(), [](const Value& v) { return !v.running; }))
    std::erase_if(values_, [](const Value& v) { return !v.running; });
}

void TweenSystem::AdvanceValue(Value& v, float gameDt, float realDt) {
  if (!v.running) return;
  if (!v.owner) {  // the owner is gone, and its tweens with it
    v.running = false;
    return;
  }
  v.elapsed += v.clock == TweenClock::Game ? gameDt : realDt;
  // A zero duration ends on its first step and never reaches the division. The small tolerance
  // absorbs rounding in the summed frame times, which could otherwise cost an extra frame.
  const bool done = v.duration <= 0 || v.elapsed >= v.duration - 1e-6;
  const float t = done ? 1.0f : static_cast<float>(v.elapsed / v.duration);
  const float value = v.from + (v.to - v.from) * ApplyEase(v.ease, t);
  // `v` stays put while callbacks add value tweens (deque); it is read again after each call.
  if (v.setter) v.setter(value);
  // The setter may have cancelled this very tween; then the completion is dropped.
  if (!done || !v.running) return;
  // Cleared before the completion, so IsRunning is already false inside it.
  v.running = false;
  if (v.onComplete && v.owner) {
    auto complete = std::move(v.onComplete);
    complete();
  }
}

// ---- ValueTween facade ------------------------------------------------------------------------

ValueTweenId ValueTween::To(Component* owner, float from, float to, float seconds,
                            std::function<void(float)> setter, std::function<void()> onComplete,
                            Ease ease, TweenClock clock) {
  if (!owner) {
    LogError("ValueTween::To needs an owner component; the tween was not started");
    return 0;
  }
  TweenSystem::Value v;
  v.owner = Ref<Component>(owner);
  v.from = from;
  v.to = to;
  // Negative and NaN times become 0, which completes on the first step.
  v.duration = seconds > 0 ? seconds : 0;
  v.ease = ease;
  v.clock = clock;
  v.setter = std::move(setter);
  v.onComplete = std::move(onComplete);
  return Engine::Current().Service<TweenSystem>().AddValue(std::move(v));
}

void ValueTween::Cancel(ValueTweenId id) {
  if (!Engine::Exists()) return;
  if (auto* system = Engine::Current().FindService<TweenSystem>())
    if (auto* v = system->FindValue(id)) v->running = false;
}

void ValueTween::CancelAll(const Component* owner) {
  if (!Engine::Exists() || !owner) return;
  if (auto* system = Engine::Current().FindService<TweenSystem>()) system->CancelOwner(owner);
}

bool ValueTween::IsRunning(ValueTweenId id) {
  if (!Engine::Exists()) return false;
  auto* system = Engine::Current().FindService<TweenSystem>();
  auto* v = system ? system->FindValue(id) : nullptr;
  // The running flag stays set until the next Tick notices a dead owner, so the owner is checked
  // too.
  return v && v->owner;
}

}  // namespace engine
