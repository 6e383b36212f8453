/*
 * Turns the screen's width and height into an aspect class and applies the values stored for that
 * class to a camera. The fitting components share one path: CameraFitOnce decides when to fit, and
 * the FitMyCamera of each kind measures the screen and writes its result. AspectRatio and
 * CameraSmoothFollow stand apart and work per frame, from the plain ratio and from a target's
 * position.
 */
#include "game/world/CameraFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

// A height of zero gives 1.0, which avoids the division and classifies as Tablet.
float ScreenAspect() {
  const int h = engine::Screen::height();
  return h > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(h) : 1.0f;
}

// The tests run from wide to narrow, each relying on the earlier ones having failed. Precision
// matters at the edge: 1280 x 800 gives the float nearest 1.6, which widened to double is slightly
// above 1.6 and lands in MidPhone; a single-precision comparison would make it OldPhone.
AspectClass ClassifyAspect(float r) {
  const double wide = r;
  if (wide >= 1.87) return AspectClass::SuperMobile;
  if (wide >= 1.74) return AspectClass::NewPhone;
  if (wide > 1.6) return AspectClass::MidPhone;
  if (r >= 1.5f) return AspectClass::OldPhone;
  if (r < 1.0f) return AspectClass::Portrait;
  return AspectClass::Tablet;
}

const char* AspectLabel(AspectClass c) {
  switch (c) {
    case AspectClass::SuperMobile:
      return "+16:9";
    case AspectClass::NewPhone:
      return "16:9";
    case AspectClass::MidPhone:
      return "5:3";
    case AspectClass::OldPhone:
      return "3:2";
    case AspectClass::Tablet:
      return "4:3";
    case AspectClass::Portrait:
      return "portrait";
  }
  return "4:3";
}

namespace {

const char* LogLine(AspectClass c) {
  switch (c) {
    case AspectClass::SuperMobile:
      return "19.5:9";
    case AspectClass::NewPhone:
      return "16:9";
    case AspectClass::MidPhone:
      return "5:3";
    case AspectClass::OldPhone:
      return "3:2";
    default:
      return "4:3 or other";
  }
}

// OldPhone is left out, so a 3:2 screen gets the tablet values in the fits that ask this.
bool IsPhone(AspectClass c) {
  return c == AspectClass::SuperMobile || c == AspectClass::NewPhone || c == AspectClass::MidPhone;
}

}  // namespace

void CameraFitOnce::OnStart() {
  FitMyCamera();
  // Cleared so that a switch set before the start does not cause a second fit in the first update.
  execute = false;
}

void CameraFitOnce::OnUpdate() {
  if (!execute) return;
  execute = false;
  FitMyCamera();
}

// ---- my3DCameraFit ------------------------------------------------------------------------------

const my3DCameraFit::Pose& my3DCameraFit::PoseOf(AspectClass c) const {
  switch (c) {
    case AspectClass::SuperMobile:
      return poseSuperMobile;
    case AspectClass::NewPhone:
      return poseNewPhone;
    case AspectClass::MidPhone:
      return poseMidPhone;
    case AspectClass::OldPhone:
      return poseOldPhone;
    case AspectClass::Tablet:
      return poseTablet;
    case AspectClass::Portrait:
      return posePortrait;
  }
  return poseTablet;
}

void my3DCameraFit::FitMyCamera() {
  auto_currentAspectRatio = ScreenAspect();
  const AspectClass c = ClassifyAspect(auto_currentAspectRatio);
  const Pose& pose = PoseOf(c);
  engine::Transform& t = camTransform ? camTransform->transform() : transform();
  // An orthographic fit uses one position for all classes and leaves the rotation alone; only the
  // size comes from the pose.
  if (isOrtho) {
    t.SetPosition(orthoDistance);
    if (engine::Camera* cam = myCamera.get()) cam->orthographicSize = pose.ortho;
  } else {
    t.SetPosition(pose.position);
    t.SetEulerAngles(pose.rotation);
    if (engine::Camera* cam = myCamera.get(); cam && pose.fieldOfView > 0)
      cam->fieldOfView = pose.fieldOfView;
  }
  auto_deviceAspect = AspectLabel(c);
  engine::LogInfo("{}", c == AspectClass::Portrait ? "portrait" : LogLine(c));
}

// ---- my2DCameraFit and scriptMyCameraFit --------------------------------------------------------

void my2DCameraFit::FitMyCamera() {
  currentAspectRatio = ScreenAspect();
  const AspectClass c = ClassifyAspect(currentAspectRatio);
  if (engine::Camera* cam = engine::Camera::main())
    cam->orthographicSize = IsPhone(c) ? orthoSizePhone : orthoSizeTablet;
  engine::LogInfo("{}", LogLine(c));
}

void scriptMyCameraFit::FitMyCamera() {
  currentAspectRatio = ScreenAspect();
  const AspectClass c = ClassifyAspect(currentAspectRatio);
  if (engine::Camera* cam = engine::Camera::main())
    cam->fieldOfView = IsPhone(c) ? fovPhone : fovTablet;
  engine::LogInfo("{}", LogLine(c));
}

// ---- MyAutoCameraFit ----------------------------------------------------------------------------

void MyAutoCameraFit::FitMyCamera() {
  screenWidthHeight = engine::Vec2(engine::Screen::width(), engine::Screen::height());
  engine::Camera* cam = myCamera.get();
  engine::GameObject* go = target.get();
  // With either one missing the previous result stands, though the screen size is already renewed.
  if (!cam || !go) return;
  const engine::Vec3 p = cam->WorldToScreenPoint(go->transform().position());
  targetScreenPos = engine::Vec2(p.x, p.y);
  isTargetOnCamera = p.x >= 0 && p.x <= screenWidthHeight.x;
}

// ---- AspectRatio --------------------------------------------------------------------------------

engine::Vec4 AspectRatio::BoxFor(float screenRatio, float target) {
  // A 4:3 screen with a 16:9 target gives 0.75: full width, 0.75 of the height and a margin of
  // 0.125 below and above. A 2:1 screen gives 1.125: full height and 1 / 1.125, about 0.889, of
  // the width.
  const float s = screenRatio / target;
  if (s < 1) return engine::Vec4(0, (1 - s) / 2, 1, s);
  const float w = 1 / s;
  return engine::Vec4((1 - w) / 2, 0, w, 1);
}

void AspectRatio::OnStart() {
  camera_ = GetComponent<engine::Camera>();
}

void AspectRatio::SetCameraAspect() {
  if (camera_) camera_->rect = BoxFor(ScreenAspect(), targetAspectRatio);
}

// ---- CameraSmoothFollow -------------------------------------------------------------------------

void CameraSmoothFollow::OnStart() {
  miCamaraPos = transform().position();
}

void CameraSmoothFollow::OnUpdate() {
  if (!startFollow || !target) return;
  const float dt = engine::Time::deltaTime();
  const engine::Vec3 goal = target->transform().position();
  engine::Vec3 p = transform().position();  // unfollowed axes keep their coordinate
  // Covers a share of the remaining distance: smoothness 5 at 0.02 s moves a tenth of it. The
  // clamp keeps a long frame from overshooting: 0.3 s would give 1.5, and the axis lands on the
  // goal instead.
  auto ease = [dt](float now, float to, float smooth) {
    return now + (to - now) * std::clamp(smooth * dt, 0.0f, 1.0f);
  };
  if (followX) p.x = ease(p.x, goal.x + offsetX, smoothnessX);
  if (followY) p.y = ease(p.y, goal.y + offsetY, smoothnessY);
  if (followZ) p.z = ease(p.z, goal.z + offsetZ, smoothnessZ);
  miCamaraPos = p;
  transform().SetPosition(p);
}
