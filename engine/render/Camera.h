#pragma once
// Cameras. A camera looks along its transform's forward axis (+z), with +x right and +y up.
// Screen points are pixels from the bottom-left corner of the screen; viewport points are 0..1
// within the camera's own rectangle. The z of a screen or viewport point is the distance in
// front of the camera along its forward axis.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
};

enum class CameraClear { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  float fieldOfView = 60;  ///< Vertical, degrees.
  bool orthographic = false;
  float orthographicSize = 5;  ///< Half the view height in world units.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Vec4 rect{0, 0, 1, 1};  ///< Viewport x, y, width, height as shares of the screen.
  float depth = 0;        ///< Cameras draw in increasing depth.
  CameraClear clearFlags = CameraClear::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  uint32_t cullingMask = 0xFFFFFFFFu;  ///< Layers drawn.

  /// The enabled camera tagged "MainCamera", else the first enabled one; null when none.
  static Camera* main();
  /// Every enabled camera, in drawing order.
  static std::vector<Camera*> allCameras();

  /// The viewport in pixels (x, y, width, height) on the current screen.
  Vec4 pixelRect() const;
  float aspect() const;
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;

  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  Ray ScreenPointToRay(const Vec2& screen) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
