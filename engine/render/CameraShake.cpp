/*
 * Shakes an object by laying a sum of fading noise offsets over its local pose. Play adds a
 * running shake, and several may overlap; each late update advances them and applies their total.
 * That total is remembered and taken off at the next update, so the shake does not build up in the
 * pose.
 */
#include "engine/render/CameraShake.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/util/PerlinNoise.h"

namespace engine {

CameraShakePreset CameraShakePreset::Step() {
  CameraShakePreset p;
  p.name = "step";
  p.duration = 0.3f;
  p.frequency = 14;
  p.positionAmplitude = Vec3(0.02f, 0.09f, 0.02f);
  p.rotationAmplitude = Vec3(0.6f, 0.2f, 0.4f);
  return p;
}

CameraShakePreset CameraShakePreset::Roar() {
  CameraShakePreset p;
  p.name = "roar";
  p.duration = 1.4f;
  p.fadeIn = 0.25f;
  p.frequency = 22;
  p.positionAmplitude = Vec3(0.06f, 0.05f, 0.06f);
  p.rotationAmplitude = Vec3(1.2f, 0.8f, 1.6f);
  return p;
}

CameraShakePreset CameraShakePreset::Hit() {
  CameraShakePreset p;
  p.name = "hit";
  p.duration = 0.35f;
  p.frequency = 26;
  p.positionAmplitude = Vec3(0.12f, 0.1f, 0.08f);
  p.rotationAmplitude = Vec3(2.0f, 1.0f, 2.5f);
  return p;
}

void CameraShaker::Play(const CameraShakePreset& preset) {
  // Also keeps the division by duration in OnLateUpdate valid.
  if (preset.duration <= 0) return;
  shakes_.push_back({preset, 0, nextSeed_});
  // Shifts the noise for the next shake, so two plays of one preset don't move in step.
  nextSeed_ += 17.3f;
}

CameraShaker* CameraShaker::OfMainCamera() {
  Camera* cam = Camera::main();
  return cam ? cam->GetComponent<CameraShaker>() : nullptr;
}

void CameraShaker::Restore() {
  if (!applied_) return;
  Transform& t = transform();
  // Subtracting, instead of putting back a saved pose, keeps moves that other code made meanwhile.
  t.SetLocalPosition(t.localPosition() - offset_);
  t.SetLocalRotation(t.localRotation() * glm::inverse(Quat(glm::radians(turn_))));
  offset_ = turn_ = Vec3(0);
  applied_ = false;
}

void CameraShaker::OnUpdate() {
  Restore();
}

void CameraShaker::OnLateUpdate() {
  Restore();
  const float dt = Time::deltaTime();
  Vec3 offset(0), turn(0);
  for (Running& s : shakes_) {
    s.time += dt;
    const CameraShakePreset& p = s.preset;
    const float in = p.fadeIn > 0 ? std::min(1.0f, s.time / p.fadeIn) : 1.0f;
    const float left = std::max(0.0f, 1.0f - s.time / p.duration);
    // Squaring makes the fade steep at first and soft at the end. For the roar at 0.125 s, in is
    // 0.5 and left about 0.91, giving a strength near 0.41.
    const float strength = in * left * left;
    const float walk = s.time * p.frequency;
    auto n = [&](float axis) { return 2 * (PerlinNoise(s.seed + axis, walk) - 0.5f); };
    offset += strength * p.positionAmplitude * Vec3(n(0.37f), n(5.11f), n(9.73f));
    turn += strength * p.rotationAmplitude * Vec3(n(13.1f), n(17.9f), n(23.3f));
  }
  // A shake that ends in this frame added strength 0 above, so dropping it causes no jump.
  std::erase_if(shakes_, [](const Running& s) { return s.time >= s.preset.duration; });
  if (offset == Vec3(0) && turn == Vec3(0)) return;
  Transform& t = transform();
  t.SetLocalPosition(t.localPosition() + offset);
  t.SetLocalRotation(t.localRotation() * Quat(glm::radians(turn)));
  offset_ = offset;
  turn_ = turn;
  applied_ = true;
}

void CameraShaker::OnDisable() {
  Restore();
  // Dropped so that old shakes don't resume when the component is enabled again.
  shakes_.clear();
}

}  // namespace engine
