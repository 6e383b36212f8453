#include "game/world/LookCompanions.h"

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
