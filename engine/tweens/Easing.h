#pragma once
// Easing curves of tweens: each maps a normalised time 0..1 to a progress that starts at 0 and
// ends at 1 (the Back and Elastic curves overshoot on the way).

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  OutElastic,
};

/// Returns the progress of a curve at normalised time t (clamped to 0..1).
float ApplyEase(Ease ease, float t);

}  // namespace engine
