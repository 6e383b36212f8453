#include "game/world/LookCompanions.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/WaitExtansion.h"

// ---- MyFlareFireHelper --------------------------------------------------------------------------

void MyFlareFireHelper::OnEnable() {
  WaitExtansion::Wait(this, waitForCheck, [this] { CheckIfEnableLight(); });
}

void MyFlareFireHelper::CheckIfEnableLight() {
  GameManager* gm = GameManager::instance.get();
  const TimeSO* current = gm ? gm->auto_currentTimeSoRef.get() : nullptr;
  const bool dark = current && (current == nightTimeSo.get() || current == levelLockedTimeSo.get());
  if (pointLightGo) pointLightGo->SetActive(dark);
}

// ---- RimLightController -------------------------------------------------------------------------

void RimLightController::OnWake() {
  if (!targetRenderer)
    targetRenderer = gameObject().GetComponentInChildren<engine::BaseRenderer>(true);
}

void RimLightController::OnEnable() {
  SetRimLight();
  StartInterval();
}

void RimLightController::OnDisable() {
  StopInterval();
}

void RimLightController::StartInterval() {
  StopInterval();
  if (gameObject().activeInHierarchy()) interval_ = StartRoutine(Interval());
}

void RimLightController::StopInterval() {
  if (interval_) StopRoutine(interval_);
  interval_ = {};
}

engine::Routine RimLightController::Interval() {
  for (;;) {
    co_await engine::NextFrame();
    SetRimLight();
  }
}

void RimLightController::SetRimLight() {
  engine::BaseRenderer* r = targetRenderer.get();
  if (!r) return;
  r->GetPropertyBlock(block_);
  block_.SetVector("_RimDirection", auto_rimDir);
  block_.SetColor("_RimColor", auto_rimColor);
  r->SetPropertyBlock(block_);
}

// ---- MyTintFence --------------------------------------------------------------------------------

void MyTintFence::TintFence(const std::string& zoneType) {
  const engine::Color* c = nullptr;
  if (zoneType == "qz1_valley" || zoneType == "qz1_velo") c = &colorDay;
  if (zoneType == "qz1_brachi") c = &colorSunset;
  if (zoneType == "qz1_dilo" || zoneType == "qz1_rex") c = &colorNight;
  if (!c) return;
  for (auto* r : array_renderers)
    if (r) r->color = *c;
}

// ---- SkyBodyPlacement ---------------------------------------------------------------------------

void SkyBodyPlacement::OnLateUpdate() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vec4 rect = camera->pixelRect();
  const engine::Vec2 at = rect.z >= rect.w ? landscapeViewport : portraitViewport;
  transform().SetPosition(camera->ViewportToWorldPoint(engine::Vec3(at, distance)));
}

// ---- CloudPuffFacing ----------------------------------------------------------------------------

bool PlaceDiscOverEllipsoid(const engine::Vec3& diameters, const engine::Vec3& eye,
                            DiscOverEllipsoid& out) {
  using engine::Vec3;
  // Squashed to a unit ball, the ellipsoid is grazed by the eye's rays along a circle: in the
  // plane across the eye's direction at 1 / k from the middle, k the eye's distance, with a
  // radius of sqrt(1 - 1 / k^2).
  const Vec3 half = diameters * 0.5f;
  const Vec3 e = eye / half;
  const float k = glm::length(e);
  if (!(k > 1.0001f)) return false;
  const Vec3 toward = e / k;
  // Two axes of that plane: u level where it can be, v = toward x u.
  Vec3 u = glm::cross(Vec3(0, 1, 0), toward);
  if (glm::length(u) < 1e-4f) u = glm::cross(Vec3(0, 0, 1), toward);
  u = glm::normalize(u);
  const Vec3 v = glm::cross(toward, u);
  // Stretched back, the circle is an ellipse whose axes are those of the stretch taken on the
  // plane: the eigenvectors of the 2 x 2 form of the squared half widths on u and v.
  const Vec3 h2 = half * half;
  const float uu = glm::dot(u * h2, u), uv = glm::dot(u * h2, v), vv = glm::dot(v * h2, v);
  const float turn = 0.5f * std::atan2(2 * uv, uu - vv);
  const Vec3 major = half * (std::cos(turn) * u + std::sin(turn) * v);
  const Vec3 minor = half * (std::cos(turn) * v - std::sin(turn) * u);
  const Vec3 middle = half * (toward / k);
  const float radius = std::sqrt(1 - 1 / (k * k));
  // Slid along the grazing rays toward the eye, the ellipse stays on them; a share k / (k + 1)
  // of the way from the eye brings its plane to touch the ellipsoid's front, so that the disc
  // stands before whatever stands behind the puff's front (a sun or a moon among the clouds).
  const float share = k / (k + 1);
  Vec3 across = glm::normalize(major), up = glm::normalize(minor);
  Vec3 back = glm::cross(across, up);
  if (glm::dot(back, eye) > 0) {  // -z toward the eye
    up = -up;
    back = -back;
  }
  out.position = eye + share * (middle - eye);
  out.rotation = glm::quat_cast(glm::mat3(across, up, back));
  out.scale =
      Vec3(2 * share * radius * glm::length(major), 2 * share * radius * glm::length(minor), 1);
  return true;
}

void CloudPuffFacing::OnLateUpdate() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vec3 eye = camera->transform().position();
  // A tenth of a metre turns the outline of a cloud 200 m off by far less than a pixel.
  if (faced_ && glm::length(eye - eye_) < 0.1f) return;
  Face(eye);
}

void CloudPuffFacing::Face(const engine::Vec3& eye) {
  eye_ = eye;
  faced_ = true;
  for (const Puff& puff : puffs) {
    engine::GameObject* disc = puff.disc.get();
    if (!disc) continue;
    engine::Transform& t = disc->transform();
    const engine::Vec3 from = t.parent() ? t.parent()->InverseTransformPoint(eye) : eye;
    DiscOverEllipsoid place;
    if (!PlaceDiscOverEllipsoid(puff.diameters, from - puff.centre, place)) continue;
    t.SetLocalPosition(puff.centre + place.position);
    t.SetLocalRotation(place.rotation);
    t.SetLocalScale(place.scale);
  }
}
