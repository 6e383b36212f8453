#pragma once
// A time-of-day or weather preset: what the look service writes into the sky, the clouds, the
// global shader values, the ambient light, the fog, the sun and moon and the ambience loop.
// The presets are data (data/weathers.json, read by game/world/TimePresets).

#include <memory>
#include <string>
#include <utility>

#include "engine/render/Color.h"

namespace engine {
class AudioClip;
class Material;
}  // namespace engine

struct TimeSO {
  TimeSO() = default;
  explicit TimeSO(std::string presetName) : name(std::move(presetName)) {}

  std::string name;
  std::shared_ptr<engine::Material> skyMat;         ///< Drawn by the sky renderer.
  std::shared_ptr<engine::Material> cloudsMat;      ///< Drawn by the clouds renderers.
  engine::Color directionalLightColor{1, 1, 1, 1};  ///< "global_ColorTint".
  float directionalLightIntensity = 1;              ///< "global_Brightness".
  engine::Color ambientLightColor{0.5f, 0.5f, 0.5f, 1};
  engine::Color rimLightColor{0, 0, 0, 0};  ///< "global_RimColor".
  engine::Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogDistanceStart = 0;  ///< Linear fog.
  float fogDistanceEnd = 300;
  float haightFogDistanceStart = 0;  ///< "global_FogDistanceStart" and the three below.
  float haightFogDistanceEnd = 0;
  float haightFogHeightStart = 0;
  float haightFogHeightEnd = 0;
  bool enableSun = true;
  bool enableMoon = false;
  std::shared_ptr<engine::AudioClip> acAmbience;  ///< May be empty: no ambience.
};
