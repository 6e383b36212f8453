#pragma once
// The two clocks.
// - Game clock: deltaTime, time; scaled by timeScale. At scale 0 game time stands still and
//   no fixed step runs. Inside a fixed step deltaTime is the fixed step.
// - Real clock: unscaledDeltaTime, realtimeSinceStartup; runs while paused.
// Headless and test runs drive both from a simulated wall clock (1/60 s a frame by default),
// so a run is reproducible.

#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();             ///< Game seconds of this frame (or of the fixed step).
  static float time();                  ///< Game seconds since start.
  static float unscaledDeltaTime();     ///< Real seconds of this frame.
  static float unscaledTime();          ///< Real seconds since start, at this frame's start.
  static float realtimeSinceStartup();  ///< The same clock as unscaledTime.
  static float timeScale();
  /// Sets the scale of game time; 0 pauses it. Negative values count as 0.
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  /// Sets the fixed step (seconds, game time); takes effect with the next step.
  static void SetFixedDeltaTime(float step);
  static float fixedTime();         ///< Game time of the last fixed step.
  static float maximumDeltaTime();  ///< Cap on one frame's game step (0.333 s).
  static int64_t frameCount();
};

}  // namespace engine
