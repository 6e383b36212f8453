/*
 * Reads and writes named shader values in one property set, which is a service of the current
 * engine. Each call looks the engine up again, so values set under one engine are not seen under
 * another.
 */
#include "engine/render/Shader.h"

#include "engine/core/Engine.h"
#include "engine/render/PropertySet.h"
#include "engine/render/ShaderGlobals.h"

namespace engine {
namespace {

struct ShaderGlobalState : Service {
  PropertySet values;
  // Only these six names start with a value; the clear rim colour has zero alpha, which leaves the
  // rim light without effect until one is set.
  ShaderGlobalState() {
    namespace g = shader_globals;
    values.SetColor(g::kColorTint, Color::White());
    values.SetFloat(g::kBrightness, 1.0f);
    values.SetColor(g::kRimColor, Color::Clear());
    values.SetVector(g::kRimDirection, Vec4(0, 1, 0, 0));
    values.SetColor(g::kFogColor, Color::Gray());
    values.SetColor(g::kFogHeightColor, Color::Gray());
  }
};

PropertySet& Values() {
  return Engine::Current().Service<ShaderGlobalState>().values;
}

}  // namespace

void Shader::SetGlobalColor(std::string_view name, const Color& c) {
  Values().SetColor(name, c);
}
void Shader::SetGlobalFloat(std::string_view name, float v) {
  Values().SetFloat(name, v);
}
void Shader::SetGlobalVector(std::string_view name, const Vec4& v) {
  Values().SetVector(name, v);
}
Color Shader::GetGlobalColor(std::string_view name) {
  return Values().GetColor(name, Color::Clear());
}
float Shader::GetGlobalFloat(std::string_view name) {
  return Values().GetFloat(name);
}
Vec4 Shader::GetGlobalVector(std::string_view name) {
  return Values().GetVector(name);
}
const PropertySet& Shader::globals() {
  // The reference is to the live set, so later Set calls show through it.
  return Values();
}

}  // namespace engine
