/*
 * Holds the scene's ambient light, fog and sky material in a service of the current engine.
 * Setters only store. The renderer copies the light and fog values while culling, so a change made
 * between culling and drawing waits for the next cull, whereas the sky material is looked up again
 * when drawing.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

struct RenderSettingsState : Service {
  Color ambient{0.21f, 0.23f, 0.26f, 1};
  // Separate from the distances, which survive switching fog off and on.
  bool fog = false;
  Color fogColor = Color::Gray();
  float fogStart = 0, fogEnd = 300;
  std::shared_ptr<Material> skybox;
};

RenderSettingsState& S() {
  return Engine::Current().Service<RenderSettingsState>();
}

}  // namespace

Color RenderSettings::ambientLight() {
  return S().ambient;
}
void RenderSettings::SetAmbientLight(const Color& c) {
  S().ambient = c;
}
bool RenderSettings::fog() {
  return S().fog;
}
void RenderSettings::SetFog(bool on) {
  S().fog = on;
}
Color RenderSettings::fogColor() {
  return S().fogColor;
}
void RenderSettings::SetFogColor(const Color& c) {
  S().fogColor = c;
}
float RenderSettings::fogStartDistance() {
  return S().fogStart;
}
void RenderSettings::SetFogStartDistance(float d) {
  S().fogStart = d;
}
float RenderSettings::fogEndDistance() {
  return S().fogEnd;
}
void RenderSettings::SetFogEndDistance(float d) {
  S().fogEnd = d;
}
std::shared_ptr<Material> RenderSettings::skybox() {
  return S().skybox;
}
void RenderSettings::SetSkybox(std::shared_ptr<Material> m) {
  // Shares ownership, keeping the material alive until it is replaced.
  S().skybox = std::move(m);
}

}  // namespace engine
