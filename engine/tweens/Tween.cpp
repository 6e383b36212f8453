/*
 * Moves one normalised position between 0 and 1 and hands the eased result to every track. Start
 * sets position and direction, shows the first pose and enables the component, which registers it
 * with TweenSystem; Advance then moves the position by elapsed time. Start, Sample and Advance all
 * draw through Show, so the tracks follow position_.
 */
#include "engine/tweens/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tweens/TweenSystem.h"

namespace engine {
namespace {
// Float deltas summed over a play land a hair short of the end; that counts as arrived.
constexpr double kEndSlack = 1e-6;
}  // namespace

Tween::~Tween() {
  // Leaves the system without a pointer to a destroyed tween; system_ is null if it was never
  // registered.
  if (system_) system_->Unregister(*this);
}

void Tween::SetDuration(float seconds) {
  // Zero, negative and NaN lengths all become 0, which Advance finishes in a single step.
  duration_ = seconds > 0 ? seconds : 0;
}

void Tween::SetEase(Ease ease) {
  ease_ = ease;
  // Show prefers a custom curve, so one left in place would hide the named ease.
  curve_ = nullptr;
}

PositionTrack& Tween::AddPosition(const Vec3& from, const Vec3& to, bool local) {
  auto& track = AddTrack<PositionTrack>();
  track.from = from;
  track.to = to;
  track.local = local;
  track.SetTarget(0, &gameObject());
  return track;
}

RotationTrack& Tween::AddRotation(const Vec3& fromDegrees, const Vec3& toDegrees, bool local) {
  auto& track = AddTrack<RotationTrack>();
  track.from = fromDegrees;
  track.to = toDegrees;
  track.local = local;
  track.SetTarget(0, &gameObject());
  return track;
}

ScaleTrack& Tween::AddScale(const Vec3& from, const Vec3& to) {
  auto& track = AddTrack<ScaleTrack>();
  track.from = from;
  track.to = to;
  track.SetTarget(0, &gameObject());
  return track;
}

PathTrack& Tween::AddPath(std::vector<Vec3> points, bool local, bool smooth) {
  auto& track = AddTrack<PathTrack>();
  track.points = std::move(points);
  track.local = local;
  track.smooth = smooth;
  track.SetTarget(0, &gameObject());
  return track;
}

// A track from one value to another that writes through a bound setter.
template <class Track, class V>
Track& Tween::AddSetterTrack(const V& from, const V& to, TweenSetter<V> target) {
  auto& track = AddTrack<Track>();
  track.from = from;
  track.to = to;
  // An empty setter is not installed, leaving the track without a target until the caller sets
  // one.
  if (target) track.SetTarget(0, std::move(target));
  return track;
}

ColorTrack& Tween::AddColor(const Vec4& from, const Vec4& to, TweenSetter<Vec4> target) {
  return AddSetterTrack<ColorTrack>(from, to, std::move(target));
}

AlphaTrack& Tween::AddAlpha(float from, float to, TweenSetter<float> target) {
  return AddSetterTrack<AlphaTrack>(from, to, std::move(target));
}

FillTrack& Tween::AddFill(float from, float to, TweenSetter<float> target) {
  return AddSetterTrack<FillTrack>(from, to, std::move(target));
}

void Tween::PlayForward() {
  Start(true);
}

void Tween::PlayBackward() {
  Start(false);
}

void Tween::Start(bool forward) {
  forward_ = forward;
  position_ = forward ? 0 : 1;
  playing_ = true;
  // A play begun while the tweens step runs waits for the next frame, wherever this tween
  // sits in the phase's order.
  TweenSystem* system = Engine::Exists() ? Engine::Current().FindService<TweenSystem>() : nullptr;
  // -1 means no hold, since Advance compares this with the current frame number.
  holdFrame_ = system && system->inPhase() ? Time::frameCount() : -1;
  // Every track begins before any is applied, and the component is enabled last, once the play is
  // fully set up.
  for (auto& track : tracks_)
    track->Begin(forward);
  Show(position_);
  SetEnabled(true);
}

void Tween::Sample(float t) {
  // Stopping first keeps the next Advance from moving on from the sampled pose.
  playing_ = false;
  position_ = t < 0 ? 0 : (t > 1 ? 1 : t);
  Show(position_);
}

ListenerToken Tween::AddArrivalOnce(std::function<void()> fn) {
  // The token is known only after AddListener returns, so the listener reads it through a shared
  // cell. It removes itself before calling fn, so an arrival raised inside fn does not run fn
  // again.
  auto token = std::make_shared<ListenerToken>(0);
  *token = onArrived.AddListener([this, token, fn = std::move(fn)] {
    onArrived.RemoveListener(*token);
    fn();
  });
  return *token;
}

void Tween::OnEnable() {
  Engine::Current().Service<TweenSystem>().Register(*this);
}

void Tween::OnDisable() {
  if (system_) system_->Unregister(*this);
}

void Tween::Show(double t) {
  // A custom curve's result is passed on unclamped, so it may overshoot.
  const float progress = curve_ ? curve_(static_cast<float>(t)) : ApplyEase(ease_, float(t));
  for (auto& track : tracks_)
    track->Apply(progress);
}

void Tween::Advance(float dt, int64_t frame) {
  // Even a tween of zero length waits here while its clock stands still, because dt is then 0.
  if (!playing_ || holdFrame_ == frame || dt <= 0) return;
  // With a duration of 0.25 and dt of 0.05 the step is 0.2, so a play takes five frames.
  const double step = duration_ > 0 ? dt / duration_ : 1.0;
  position_ += forward_ ? step : -step;
  const bool done = forward_ ? position_ >= 1 - kEndSlack : position_ <= kEndSlack;
  if (done) {
    // Snaps to the exact end and clears playing_ before tracks and listeners run, so a replay they
    // start is not cancelled afterwards.
    position_ = forward_ ? 1 : 0;
    playing_ = false;
  }
  const bool arrived = done && forward_;
  Show(position_);
  if (arrived) onArrived.Invoke();  // last: a listener may replay, disable or destroy us
}

}  // namespace engine
