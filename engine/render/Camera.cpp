/*
 * Converts points between world, viewport and screen space, and keeps the camera registered with
 * the renderer while it is enabled. The matrices and the pixel rectangle are worked out anew at
 * each call from the transform, the public fields and the screen size, so a changed field takes
 * effect at once. World to screen goes through viewport space, and screen to world comes back the
 * same way.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
  if (!Engine::Exists()) return nullptr;
  auto* r = Engine::Current().FindService<Renderer>();
  return r ? r->MainCamera() : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  if (!Engine::Exists()) return {};
  auto* r = Engine::Current().FindService<Renderer>();
  return r ? r->cameras() : std::vector<Camera*>{};
}

Vec4 Camera::pixelRect() const {
  const float w = float(Screen::width()), h = float(Screen::height());
  Vec4 r = glm::clamp(rect, Vec4(0), Vec4(1));
  float x0 = r.x * w, y0 = r.y * h;
  // The far edges use the unclamped rect, so a part off the screen is cut away and not shifted in.
  // With x -0.25 and width 0.5 on an 800 pixel wide screen, the result runs from 0 to 200.
  float x1 = std::min(1.0f, rect.x + rect.z) * w, y1 = std::min(1.0f, rect.y + rect.w) * h;
  return Vec4(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

float Camera::aspect() const {
  Vec4 p = pixelRect();
  // A rectangle without height gives 1, which avoids a division by zero.
  return p.w > 0 ? p.z / p.w : 1.0f;
}

Mat4 Camera::viewMatrix() const {
  // The game's world has +z forward; GL's view space looks down -z, so flip z.
  Mat4 camToWorld =
      glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(camToWorld);
}

Mat4 Camera::projectionMatrix() const {
  const float a = aspect();
  if (orthographic) {
    // The width follows from the aspect: size 5 at aspect 2 shows 20 by 10 units.
    const float h = orthographicSize;
    return glm::ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  Vec4 clip = projectionMatrix() * viewMatrix() * Vec4(world, 1);
  const float dist = glm::dot(world - transform().position(), transform().forward());
  // In perspective, w nears 0 in the plane through the camera, where no projection exists, so the
  // centre is returned. Behind the camera w is negative and mirrors x and y; check that z is
  // positive before using them.
  if (std::abs(clip.w) < 1e-8f) return Vec3(0.5f, 0.5f, dist);
  Vec3 ndc = Vec3(clip) / clip.w;
  return Vec3(ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, dist);
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
  Vec4 p = pixelRect();
  return Vec3(p.x + v.x * p.z, p.y + v.y * p.w, v.z);
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
  Vec4 p = pixelRect();
  return Vec3(p.z > 0 ? (s.x - p.x) / p.z : 0, p.w > 0 ? (s.y - p.y) / p.w : 0, s.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
  const Mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
  const Vec2 ndc(v.x * 2 - 1, v.y * 2 - 1);
  Vec4 nearP = inv * Vec4(ndc, -1, 1), farP = inv * Vec4(ndc, 1, 1);
  Vec3 a = Vec3(nearP) / nearP.w, b = Vec3(farP) / farP.w;
  // Walk along the ray to the requested distance in front of the camera.
  const Vec3 fwd = transform().forward(), eye = transform().position();
  const float da = glm::dot(a - eye, fwd), db = glm::dot(b - eye, fwd);
  if (std::abs(db - da) < 1e-8f) return a;
  // Forward distance grows linearly between the two points, in either projection. With da 0.3, db
  // 1000 and z 10, the share is 9.7 / 999.7, about 0.0097.
  return a + (b - a) * ((v.z - da) / (db - da));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  // Two points at different depths give the direction in both projections; the ray starts on the
  // near plane, not at the camera.
  Vec3 a = ScreenToWorldPoint(Vec3(screen, nearClipPlane));
  Vec3 b = ScreenToWorldPoint(Vec3(screen, nearClipPlane + 1));
  return Ray{a, glm::normalize(b - a)};
}

void Camera::OnEnable() {
  Engine::Current().Service<Renderer>().Add(this);
}

void Camera::OnDisable() {
  // The engine or its renderer may already be gone here, so both are looked up first.
  if (!Engine::Exists()) return;
  if (auto* r = Engine::Current().FindService<Renderer>()) r->Remove(this);
}

}  // namespace engine
