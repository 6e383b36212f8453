#pragma once
// The look service of a scene that shows the world: applies a weather preset (TimeSO) to the
// sky and clouds, the global shader values, the ambient light, the linear fog, the sun and
// moon and the ambience loop, always one frame after it is asked for, and sets the global rim
// direction by index. A random weather never repeats the one drawn before (the picker lives
// in the game manager, so the rule holds across levels, screens and scenes).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/TimeSO.h"

namespace engine {
class AudioSource;
class GameObject;
class Material;
}  // namespace engine

class myEnvironmentColors : public engine::Component {
 public:
  std::shared_ptr<const TimeSO> auto_gameTimeSo;  ///< The preset taken last.
  /// Rim directions by index: 0 menu, intro, corridor and normal levels, 1 stampede, 2 boss.
  std::vector<engine::Vec4> rimLightDirections{
      {-0.4f, 0.5f, 0.8f, 0}, {0.6f, 0.6f, 0.5f, 0}, {0.3f, 0.8f, -0.5f, 0}};
  engine::Vec4 auto_currentRimDirection{0};
  engine::Ref<engine::GameObject> skyGo;     ///< Its renderers take the sky material (optional).
  engine::Ref<engine::GameObject> cloudsGo;  ///< Its renderers take the clouds material.
  engine::Ref<engine::GameObject> bgSun, bgMoon;
  engine::Ref<engine::AudioSource> asAmbient;  ///< The looping ambience.
  // Preset slots of the scene; no operation reads them.
  bool executeLevelLocked = false, executeChanger = false, executeDay = false;
  bool executeSunset = false, executeNight = false;
  std::shared_ptr<const TimeSO> colorsLevelLocked, colorsChanger, colorsDay, colorsSunset,
      colorsNight;

  void OnStart() override;

  /// Takes a random enabled weather preset (the day preset when none is enabled) and applies
  /// it on the next frame.
  void SetGlobalColor();
  /// Takes the given preset and applies it on the next frame (game frames).
  void SetCustomColor(std::shared_ptr<const TimeSO> time);
  /// Takes the given preset, applies it at once and sets rim direction 0.
  void SetTestColor(std::shared_ptr<const TimeSO> timeTest);
  /// Sets the global rim direction at once (an index outside the list is logged and ignored).
  void SetRimLight(int rimIndex);

  /// Unpacks auto_gameTimeSo into SetColors (nothing when no preset was taken).
  void SetColorVariables();
  void SetColors(const std::shared_ptr<engine::Material>& skyBoxMaterial,
                 const std::shared_ptr<engine::Material>& cloudsMaterial,
                 const engine::Color& directionLightCol, float directionalLightInt,
                 const engine::Color& ambientLightCol, const engine::Color& rimColor,
                 const engine::Color& fogCol, float fogStart, float fogEnd,
                 float fakeFogDistanceStart, float fakeFogDistanceEnd, float fakeFogHeightStart,
                 float fakeFogHeightEnd, bool enableSun, bool enableMoon,
                 const std::shared_ptr<engine::AudioClip>& ambientClip);

 private:
  void Take(std::shared_ptr<const TimeSO> preset);
  engine::Routine ApplyNextFrame();
};
