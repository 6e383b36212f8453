/*
 * Trauma scales smooth noise into an offset and a tilt of the local pose, and each frame of sway
 * lowers it. At trauma 0, or with the switch off, the pose is blended back to rest. The noise
 * channels share one time counter and differ by seed.
 */
#include "game/world/MyJiggle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/util/PerlinNoise.h"

using engine::Vec3;

void MyJiggle::SetTrauma(float value) {
  trauma = std::clamp(value, 0.0f, 1.0f);
}

void MyJiggle::ResetJiggle() {
  timeCounter = 0;
  transform().SetLocalPosition(Vec3(0));
  transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
}

float MyJiggle::GetFloat(float seed) const {
  return 2 * (engine::PerlinNoise(seed, timeCounter) - 0.5f);
}

Vec3 MyJiggle::GetVecPosition() const {
  return Vec3(GetFloat(1), GetFloat(10), GetFloat(20));
}

Vec3 MyJiggle::GetVec3() const {
  return Vec3(GetFloat(1), GetFloat(10), traumaDepthMag * GetFloat(100));
}

void MyJiggle::OnUpdate() {
  const float dt = engine::Time::deltaTime();
  engine::Transform& t = transform();
  if (camShakeAcive && trauma > 0) {
    // Less trauma also slows the walk through the noise: at 0.1 the power is about 0.5, half
    // speed.
    timeCounter += jiggleSpeed * (dt * std::pow(trauma, 0.3f));
    t.SetLocalPosition(Vec3(trauma * jiggleAmountX * GetFloat(1),
                            trauma * jiggleAmountY * GetFloat(50),
                            trauma * jiggleAmountZ * GetFloat(100)));
    const Vec3 degrees(trauma * jiggleRotAmountX * GetFloat(25),
                       trauma * jiggleRotAmountY * GetFloat(75),
                       trauma * jiggleRotAmountZ * GetFloat(120));
    t.SetLocalRotation(engine::Quat(degrees * 0.017453292f));
    // The added 0.3 lets the trauma reach 0 instead of only nearing it: with a decay of 1.3 it
    // falls by 1.69 a second at trauma 1 and still by 0.39 close to 0.
    SetTrauma(trauma - dt * traumaDecay * (trauma + 0.3f));
    return;
  }
  // Capped at 1 so that a very long frame lands on the rest pose and does not overshoot it.
  const float k = std::clamp(dt, 0.0f, 1.0f);
  t.SetLocalPosition(t.localPosition() * (1 - k));
  t.SetLocalRotation(glm::slerp(t.localRotation(), engine::Quat(1, 0, 0, 0), k));
}
