#pragma once
// Tween components: a timeline of one duration that plays its tracks (position, rotation,
// scale, path, colour, alpha, fill) forward or backward on the game or the real clock.
//
//   auto* pop = panel->AddComponent<Tween>();
//   pop->SetDuration(0.25f);
//   pop->SetEase(Ease::OutBack);
//   pop->AddScale(Vec3(0.6f), Vec3(1));
//   pop->AddAlpha(0, 1, BindTarget<float>(group, [](CanvasGroup& g, float a) { g.SetAlpha(a); }));
//   pop->onArrived.AddListener([] { ... });
//   pop->PlayForward();
//
// Rules:
// - The tween moves in the tweens step of the frame (Engine::onTweens), only while the
//   component is enabled and its object active; disabling it holds it where it is, and
//   enabling it again goes on from there.
// - onArrived fires once for each forward play that reaches the end, in the tweens step.
//   A backward play, a sample, a reset, or enabling a tween that already finished fire nothing.
// - A play started inside the tweens step (from an arrival, say) starts moving next frame.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tweens/Easing.h"
#include "engine/tweens/TweenTracks.h"

namespace engine {

class TweenSystem;

/// Which clock a tween or a value tween counts: game time stands still at time scale 0, real
/// time runs while paused.
enum class TweenClock { Game, Real };

class Tween : public Component {
 public:
  ~Tween() override;

  // ---- Setup -------------------------------------------------------------------------------
  /// Sets the length of one play, in seconds of the tween's clock.
  void SetDuration(float seconds);
  float duration() const { return duration_; }
  /// Chooses the clock: Game (the default, holds while paused) or Real (runs while paused).
  void SetClock(TweenClock clock) { clock_ = clock; }
  TweenClock clock() const { return clock_; }
  /// Chooses a named easing curve (Linear by default); clears a custom curve.
  void SetEase(Ease ease);
  /// Uses a custom curve from normalised time to progress (0 -> 0, 1 -> 1 expected).
  void SetCurve(std::function<float(float)> curve) { curve_ = std::move(curve); }

  /// Adds a track moving this object (replace its targets to move others).
  PositionTrack& AddPosition(const Vec3& from, const Vec3& to, bool local = true);
  RotationTrack& AddRotation(const Vec3& fromDegrees, const Vec3& toDegrees, bool local = true);
  ScaleTrack& AddScale(const Vec3& from, const Vec3& to);
  PathTrack& AddPath(std::vector<Vec3> points, bool local = true, bool smooth = false);
  /// Adds a track driving a setter (none yet when empty; set targets later).
  ColorTrack& AddColor(const Vec4& from, const Vec4& to, TweenSetter<Vec4> target = {});
  AlphaTrack& AddAlpha(float from, float to, TweenSetter<float> target = {});
  FillTrack& AddFill(float from, float to, TweenSetter<float> target = {});
  /// Adds a track of a custom kind.
  template <class T, class... Args>
  T& AddTrack(Args&&... args) {
    auto track = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *track;
    tracks_.push_back(std::move(track));
    return ref;
  }
  /// Returns the nth track of a kind (0: the first), or null.
  template <class T>
  T* FindTrack(int nth = 0) const {
    for (auto& track : tracks_)
      if (auto* t = dynamic_cast<T*>(track.get()); t && nth-- == 0) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<TweenTrack>>& tracks() const { return tracks_; }

  // ---- Playing -----------------------------------------------------------------------------
  /// Shows the start and plays toward the end; enables the component.
  void PlayForward();
  /// Shows the end and plays back toward the start; enables the component. Fires no arrival.
  void PlayBackward();
  /// Stops and shows the start. Fires nothing.
  void ResetToStart() { Sample(0); }
  /// Stops and shows the pose at normalised time t (0..1). Fires nothing.
  void Sample(float t);
  bool isPlaying() const { return playing_; }
  bool playingForward() const { return forward_; }
  /// Returns the normalised time shown now, 0 at the start and 1 at the end.
  float normalizedTime() const { return static_cast<float>(position_); }

  /// Fires once for each forward play that reaches the end.
  Event<> onArrived;
  /// Adds an arrival listener that runs at the next arrival only.
  ListenerToken AddArrivalOnce(std::function<void()> fn);

  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class Track, class V>
  Track& AddSetterTrack(const V& from, const V& to, TweenSetter<V> target);
  friend class TweenSystem;
  void Advance(float dt, int64_t frame);
  void Show(double t);
  void Start(bool forward);

  std::vector<std::unique_ptr<TweenTrack>> tracks_;
  std::function<float(float)> curve_;
  Ease ease_ = Ease::Linear;
  TweenClock clock_ = TweenClock::Game;
  float duration_ = 1;
  double position_ = 0;
  bool forward_ = true;
  bool playing_ = false;
  int64_t holdFrame_ = -1;  // the frame a play began inside the tweens step
  TweenSystem* system_ = nullptr;
  int32_t slot_ = -1;
};

}  // namespace engine
