#include "engine/render/Shader.h"

#include "engine/core/Engine.h"
#include "engine/render/PropertySet.h"
#include "engine/render/ShaderGlobals.h"

namespace engine {
namespace {

struct ShaderGlobalState : Service {
  PropertySet values;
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

void Shader::SetGlobalColor(const std::string& name, const Color& c) {
  Values().SetColor(name, c);
}
void Shader::SetGlobalFloat(const std::string& name, float v) {
  Values().SetFloat(name, v);
}
void Shader::SetGlobalVector(const std::string& name, const Vec4& v) {
  Values().SetVector(name, v);
}
Color Shader::GetGlobalColor(const std::string& name) {
  return Values().GetColor(name, Color::Clear());
}
float Shader::GetGlobalFloat(const std::string& name) {
  return Values().GetFloat(name);
}
Vec4 Shader::GetGlobalVector(const std::string& name) {
  return Values().GetVector(name);
}
const PropertySet& Shader::globals() {
  return Values();
}

}  // namespace engine
