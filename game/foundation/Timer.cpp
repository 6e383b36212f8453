#include "game/foundation/Timer.h"

#include "engine/core/Time.h"

void Timer::OnUpdate() {
  if (auto_currentTime > 0) {
    auto_currentTime -= engine::Time::deltaTime();
    isTimerComplete = false;
  } else {
    auto_currentTime = 0;
    isTimerComplete = true;
  }
}

void Timer::ResetTimer() {
  auto_currentTime = kCooldown;
}

void Timer::DoSlowMo(float slowMoScale, float slowMoDuration) {
  auto_slowMoScale = slowMoScale;
  auto_slowMoDuration = slowMoDuration;
  StartRoutine("SlowMo", SlowMo(auto_slowMoScale, auto_slowMoDuration));
}

engine::Routine Timer::SlowMo(float scale, float duration) {
  engine::Time::SetTimeScale(scale);
  const float mine = engine::Time::timeScale();  // as the engine holds it (negatives are 0)
  engine::Time::SetFixedDeltaTime(mine * kFixedStep);
  co_await engine::RealSeconds(duration);
  // The physics step always returns to normal; the scale only while it is still this slow
  // motion's (a pause opened, or opened and closed, in the meantime owns it).
  engine::Time::SetFixedDeltaTime(kFixedStep);
  if (engine::Time::timeScale() == mine) engine::Time::SetTimeScale(1);
}
