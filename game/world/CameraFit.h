#pragma once
// Cameras fitted to the screen's shape, read once when they start (and again in a frame in
// which `execute` is set): a pose or size per aspect class, a viewport boxed to a fixed aspect,
// and a smooth follow.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

/// The aspect classes, widest first; a portrait window (taller than wide) is a class of its own.
enum class AspectClass { SuperMobile, NewPhone, MidPhone, OldPhone, Tablet, Portrait };

/// Screen width over height, in single precision.
float ScreenAspect();
/// Classifies a ratio (the first three tests widen it to double, as a phone's build does).
AspectClass ClassifyAspect(float r);
/// "+16:9", "16:9", "5:3", "3:2", "4:3", "portrait".
const char* AspectLabel(AspectClass c);

/// What every fit shares: it fits once before its first frame, and again in a frame in which
/// `execute` is set, clearing it.
class CameraFitOnce : public engine::Component {
 public:
  bool execute = false;
  void OnStart() override;
  void OnUpdate() override;
  virtual void FitMyCamera() = 0;
};

/// Places a 3D camera (or its rig) per aspect class.
class my3DCameraFit : public CameraFitOnce {
 public:
  struct Pose {
    engine::Vec3 position{0}, rotation{0};  ///< World position, Euler degrees.
    float ortho = 5;
    float fieldOfView = 0;  ///< Degrees; 0 keeps the camera's.
  };
  float auto_currentAspectRatio = 0;
  std::string auto_deviceAspect;
  engine::Ref<engine::GameObject> camTransform;  ///< Empty: this object.
  engine::Ref<engine::Camera> myCamera;
  bool isOrtho = false;
  engine::Vec3 orthoDistance{0};
  Pose poseSuperMobile, poseNewPhone, poseMidPhone, poseOldPhone, poseTablet, posePortrait;

  void FitMyCamera() override;
  const Pose& PoseOf(AspectClass c) const;
};

/// An orthographic size for phones (r > 1.6) and another for tablets, on the main camera.
class my2DCameraFit : public CameraFitOnce {
 public:
  float currentAspectRatio = 0;
  float orthoSizePhone = 3.7f, orthoSizeTablet = 3.5f;
  void FitMyCamera() override;
};

/// A field of view for phones (r > 1.6) and another for tablets, on the main camera.
class scriptMyCameraFit : public CameraFitOnce {
 public:
  float currentAspectRatio = 0;
  float fovPhone = 30, fovTablet = 35;
  void FitMyCamera() override;
};

/// Records whether a target stands within the camera's screen width; changes no camera.
class MyAutoCameraFit : public CameraFitOnce {
 public:
  engine::Ref<engine::Camera> myCamera;
  engine::Ref<engine::GameObject> target;
  engine::Vec2 targetScreenPos{0}, screenWidthHeight{0};
  bool isTargetOnCamera = false;
  void FitMyCamera() override;
};

/// Boxes its camera's viewport to a fixed aspect every frame (bars above and below, or beside).
class AspectRatio : public engine::Component {
 public:
  float targetAspectRatio = 1.7777778f;
  void OnStart() override;
  void OnUpdate() override { SetCameraAspect(); }
  void SetCameraAspect();
  /// The viewport rectangle (x, y, width, height) for a screen ratio.
  static engine::Vec4 BoxFor(float screenRatio, float target);

 private:
  engine::Camera* camera_ = nullptr;
};

/// Eases its object after a target on the followed axes; the other axes keep their place.
class CameraSmoothFollow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  bool startFollow = false;
  bool followX = false;
  float offsetX = 0, smoothnessX = 5;
  bool followY = false;
  float offsetY = 0, smoothnessY = 5;
  bool followZ = false;
  float offsetZ = 0, smoothnessZ = 5;
  engine::Vec3 miCamaraPos{0};

  void OnStart() override;
  void OnUpdate() override;
  void StartFollow() { startFollow = true; }
  void StopFollow() { startFollow = false; }
};
