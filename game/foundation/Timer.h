#pragma once
// The shared cooldown of the free rewards (60 game seconds) and the slow motion of falling
// guards. The cooldown counts game time: it stands still while paused.

#include "engine/core/Component.h"

class Timer : public engine::Component {
 public:
  static constexpr float kCooldown = 60;
  static constexpr float kFixedStep = 0.02f;

  float auto_currentTime = 0;   ///< Remaining cooldown, game seconds.
  bool isTimerComplete = true;  ///< The cooldown has run out.
  float auto_slowMoScale = 0.5f;
  float auto_slowMoDuration = 1;  ///< Real seconds.

  /// Starts a 60 s cooldown.
  void ResetTimer();
  /// Slows game time to `slowMoScale` for `slowMoDuration` real seconds. A pause that begins
  /// meanwhile is kept: the end restores the scale only if it is still the one set here.
  void DoSlowMo(float slowMoScale, float slowMoDuration);

  void OnUpdate() override;

 private:
  engine::Routine SlowMo(float scale, float duration);
};
