/*
 * Forwards each call to the clock fields of the current Engine; no state is kept here, so the
 * answers follow whichever Engine is current.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() {
  return Engine::Current().deltaTime_;
}
float Time::time() {
  return static_cast<float>(Engine::Current().time_);
}
float Time::unscaledDeltaTime() {
  return Engine::Current().unscaledDelta_;
}
float Time::unscaledTime() {
  return static_cast<float>(Engine::Current().realtime_);
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(Engine::Current().realtime_);
}
float Time::timeScale() {
  return Engine::Current().timeScale_;
}
void Time::SetTimeScale(float scale) {
  Engine::Current().timeScale_ = std::max(0.0f, scale);
}
float Time::fixedDeltaTime() {
  return Engine::Current().fixedDelta_;
}
// Steps below 0.0001 s, zero and negative ones included, are raised to that value, so the stored
// step stays positive: passing 0 stores 0.0001.
void Time::SetFixedDeltaTime(float step) {
  Engine::Current().fixedDelta_ = std::max(0.0001f, step);
}
float Time::fixedTime() {
  return static_cast<float>(Engine::Current().fixedTime_);
}
float Time::maximumDeltaTime() {
  return Engine::Current().maximumDelta_;
}
int64_t Time::frameCount() {
  return Engine::Current().frame_;
}

}  // namespace engine
