#pragma once
// Small companions of the weather look: a torch light that burns in dark looks, a renderer's
// own rim direction and colour, the depth-and-height fog values of a camera, a fence tint per
// zone, two fog records of the scenes, the sun's and moon's place in the sky of a run, and the
// cloud puffs kept turned to the eye.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace engine {
class BaseRenderer;
class GameObject;
class SpriteRenderer;
}  // namespace engine
struct TimeSO;

/// Lights its point light `waitForCheck` real seconds after it is switched on, when the current
/// look is the night or the locked-zone look; off otherwise. It does not follow later looks.
class MyFlareFireHelper : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pointLightGo;
  std::shared_ptr<const TimeSO> nightTimeSo, levelLockedTimeSo;
  float waitForCheck = 1;  ///< Real seconds.

  void OnEnable() override;
  void CheckIfEnableLight();
};

/// Holds a sun or moon at one point of the main camera's view, far off, after the camera has
/// moved: a point of the sky that the run's display leaves free, on landscape and portrait
/// windows alike (a fixed place in the world sits under the counts on a narrow window).
class SkyBodyPlacement : public engine::Component {
 public:
  engine::Vec2 landscapeViewport{0.25f, 0.87f};  ///< Viewport point (0..1, y up).
  engine::Vec2 portraitViewport{0.25f, 0.8f};
  float distance = 240;  ///< Metres from the camera.
  void OnLateUpdate() override;
};

/// Where a flat disc one unit across that faces -z goes so that, seen from an eye, it covers
/// exactly what an ellipsoid covers: in the plane that touches the ellipsoid on the eye's side,
/// its rim on the cone of the eye's rays that graze the ellipsoid. The ellipsoid's axes are the
/// x, y and z axes; `diameters` are its widths along them and `eye` is taken from its middle.
struct DiscOverEllipsoid {
  engine::Vec3 position{0};
  engine::Quat rotation{1, 0, 0, 0};
  engine::Vec3 scale{1};
};
/// False (and `out` untouched) while the eye is inside the ellipsoid.
bool PlaceDiscOverEllipsoid(const engine::Vec3& diameters, const engine::Vec3& eye,
                            DiscOverEllipsoid& out);

/// Keeps flat cloud puffs turned to the main camera: each puff is a disc one unit across that
/// faces -z, placed over its ellipsoid (`PlaceDiscOverEllipsoid`) for the camera's eye. It
/// places them again only when the eye has moved.
class CloudPuffFacing : public engine::Component {
 public:
  struct Puff {
    engine::Ref<engine::GameObject> disc;
    engine::Vec3 centre{0};     ///< The ellipsoid's middle, in the disc's parent.
    engine::Vec3 diameters{1};  ///< The ellipsoid's widths along its parent's axes.
  };
  std::vector<Puff> puffs;

  void OnLateUpdate() override;
  /// Places every puff for an eye at the world point `eye`.
  void Face(const engine::Vec3& eye);

 private:
  engine::Vec3 eye_{0};
  bool faced_ = false;
};

/// Writes a rim direction and colour into one renderer's property block when switched on and
/// then every frame (a routine of its object).
class RimLightController : public engine::Component {
 public:
  engine::Ref<engine::BaseRenderer> targetRenderer;  ///< Empty: the first renderer found.
  engine::Vec4 auto_rimDir{0, 1, 0, 0};
  engine::Color auto_rimColor{1, 1, 1, 1};

  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void ForceUpdate() { SetRimLight(); }
  void StartInterval();
  void StopInterval();
  void SetRimLight();

 private:
  engine::Routine Interval();
  engine::RoutineHandle interval_;
  engine::MaterialPropertyBlock block_;
};

/// The values of a camera's depth-and-height fog image pass. The world shaders draw height
/// fog themselves, so without a pass material the image goes through unchanged.
class DepthHeightFogEffect : public engine::Component {
 public:
  std::shared_ptr<engine::Material> fogMat;  ///< Null: the image passes through.
  engine::Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogDensity = 0.5f, fogStartZ = 10, fogEndZ = 100, fogStartY = 0, fogEndY = 10;
};

/// Tints a zone's fence sprites by the zone's usual time of day.
class MyTintFence : public engine::Component {
 public:
  std::vector<engine::SpriteRenderer*> array_renderers;
  engine::Color colorDay{1, 1, 1, 1}, colorSunset{1, 0.8f, 0.65f, 1}, colorNight{0.6f, 0.7f, 1, 1};
  void TintFence(const std::string& zoneType);
};

/// A fog record of the scenes; nothing reads it.
struct FogSO {
  float fakeFogDistanceStart = 0, fakeFogDistanceEnd = 0, fakeFogHeightStart = 0,
        fakeFogHeightEnd = 0;
  engine::Vec3 bgPosition{0}, bgRotation{0};
};

/// A fog panel of the scenes; it clears its switch before its first frame and does nothing else.
class MyFogController : public engine::Component {
 public:
  bool executeDay = false;
  engine::Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogDistanceStart = 10, fogDistanceFallOff = 50, fogHeightStart = 0, fogHeightFallOff = 5;
  void OnStart() override { executeDay = false; }
};
