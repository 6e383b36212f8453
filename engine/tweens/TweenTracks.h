#pragma once
// The animations of a Tween: each track moves one kind of value of its targets between two
// ends. Transform tracks (position, rotation, scale, path) drive objects; value tracks
// (colour, alpha, fill) drive setters that a scene binds to a widget or a material.

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  /// Shows the track at an eased progress (0 start, 1 end; overshooting curves go beyond).
  virtual void Apply(float progress) = 0;
  /// A play begins (before the first Apply of that play).
  virtual void Begin(bool /*forward*/) {}
};

/// A setter a value track calls; BindTarget makes one that goes quiet with its owner.
template <class V>
using TweenSetter = std::function<void(V)>;

/// Makes a setter that calls fn(*owner, value) while `owner` lives and does nothing after.
template <class V, class T, class F>
TweenSetter<V> BindTarget(T* owner, F fn) {
  return [ref = Ref<T>(owner), fn = std::move(fn)](V value) {
    if (T* target = ref.get()) fn(*target, value);
  };
}

// ---- Transform tracks ------------------------------------------------------------------------

class TransformTrack : public TweenTrack {
 public:
  /// The objects moved; destroyed ones are skipped.
  std::vector<Ref<GameObject>> targets;
  /// Puts `target` at a place in the target list, growing the list when needed.
  void SetTarget(int index, GameObject* target);

 protected:
  template <class F>
  void ForEachTarget(F fn) {
    for (auto& ref : targets)
      if (GameObject* o = ref.get()) fn(o->transform());
  }
};

class PositionTrack : public TransformTrack {
 public:
  Vec3 from{0}, to{0};
  bool local = true;  ///< Local to the parent (else world).
  void Apply(float progress) override;
};

class RotationTrack : public TransformTrack {
 public:
  Vec3 from{0}, to{0};  ///< Euler degrees, so a turn may go past 360.
  bool local = true;
  void Apply(float progress) override;
};

class ScaleTrack : public TransformTrack {
 public:
  Vec3 from{1}, to{1};
  void Apply(float progress) override;
};

/// Moves along a chain of points at an even speed.
class PathTrack : public TransformTrack {
 public:
  std::vector<Vec3> points;
  bool local = true;
  bool smooth = false;        ///< A curve through the points (else straight segments).
  bool orientToPath = false;  ///< Turns the forward axis along the way.
  void Apply(float progress) override;
  /// Returns the point at a share 0..1 of the path's length.
  Vec3 PointAt(float share) const;

 private:
  Vec3 SegmentPoint(size_t segment, float u) const;
};

/// Shows its targets while the play's progress is inside [showFrom, showTo) and hides them
/// outside. It switches them as a play begins and as the progress crosses a bound, so an
/// object switched off by hand inside the window stays off until the next play.
class ActiveTrack : public TransformTrack {
 public:
  float showFrom = 0, showTo = 1;
  void Apply(float progress) override;
  void Begin(bool) override { inside_ = -1; }

 private:
  int inside_ = -1;  // -1: nothing switched yet in this play
};

/// A tween event: runs `action` once per forward play, the first time the progress reaches
/// `at` (0: as the play begins).
class CueTrack : public TweenTrack {
 public:
  float at = 0;
  std::function<void()> action;
  void Apply(float progress) override;
  void Begin(bool forward) override { armed_ = forward; }

 private:
  bool armed_ = false;
};

// ---- Value tracks ----------------------------------------------------------------------------

template <class V>
class ValueTrack : public TweenTrack {
 public:
  V from{}, to{};
  std::vector<TweenSetter<V>> targets;
  /// Puts a setter at a place in the target list, growing the list when needed.
  void SetTarget(int index, TweenSetter<V> setter) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= targets.size()) targets.resize(index + 1);
    targets[index] = std::move(setter);
  }
  void Apply(float progress) override {
    const V value = from + (to - from) * progress;
    for (auto& set : targets)
      if (set) set(value);
  }
};

class ColorTrack : public ValueTrack<Vec4> {};
class AlphaTrack : public ValueTrack<float> {};
/// The fill of an image; the image clamps it to 0..1.
class FillTrack : public ValueTrack<float> {};

}  // namespace engine
