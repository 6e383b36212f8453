#pragma once
// Scene-wide look: ambient light, linear distance fog, the sky material. Kept by the engine
// until changed (a scene that shows the world sets them when it starts).

#include <memory>

#include "engine/render/Color.h"

namespace engine {

class Material;

class RenderSettings {
 public:
  static Color ambientLight();
  static void SetAmbientLight(const Color& c);
  /// Linear fog by view distance: none before the start, all fog colour beyond the end.
  static bool fog();
  static void SetFog(bool on);
  static Color fogColor();
  static void SetFogColor(const Color& c);
  static float fogStartDistance();
  static void SetFogStartDistance(float d);
  static float fogEndDistance();
  static void SetFogEndDistance(float d);
  /// The material (ShaderKind::Sky) that cameras clearing to the sky draw; null: clear colour.
  static std::shared_ptr<Material> skybox();
  static void SetSkybox(std::shared_ptr<Material> m);
};

}  // namespace engine
