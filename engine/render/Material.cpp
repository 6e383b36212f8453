#include "engine/render/Material.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> nextMaterialId{1};
}

Material::Material(ShaderKind shader, const Color& color) : shader_(shader), id_(nextMaterialId++) {
  props_.SetColor("_Color", color);
}

std::shared_ptr<Material> Material::Create(ShaderKind shader, const Color& color) {
  return std::make_shared<Material>(shader, color);
}

const Material::ShaderValues& Material::shaderValues() const {
  if (valuesVersion_ == props_.version()) return values_;
  valuesVersion_ = props_.version();
  ShaderValues& v = values_;
  v.color = props_.GetVector("_Color", Vec4(1));
  v.mainTextureST = props_.GetTextureST("_MainTexture");
  v.mainTexture = props_.GetTexture("_MainTexture");
  v.desaturate = props_.GetFloat("_Desaturate");
  v.fogOffset = props_.GetFloat("_FogOffset");
  v.bendScale = props_.GetFloat("_BendScale", 1);
  v.emission = props_.GetFloat("_Emission");
  v.ownRimColor = props_.HasVector("_RimColor");
  v.rimColor = props_.GetVector("_RimColor");
  v.ownRimDirection = props_.HasVector("_RimDirection");
  v.rimDirection = props_.GetVector("_RimDirection");
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i)
      h = (h ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
  };
  const float numbers[] = {
      v.mainTextureST.x, v.mainTextureST.y, v.mainTextureST.z, v.mainTextureST.w,
      v.desaturate,      v.fogOffset,       v.bendScale,       v.emission,
      v.rimColor.x,      v.rimColor.y,      v.rimColor.z,      v.rimColor.w,
      v.rimDirection.x,  v.rimDirection.y,  v.rimDirection.z,  v.rimDirection.w};
  mix(numbers, sizeof numbers);
  const bool owns[] = {v.ownRimColor, v.ownRimDirection};
  mix(owns, sizeof owns);
  const Texture* texture = v.mainTexture.get();
  mix(&texture, sizeof texture);
  v.lookHash = h;
  return v;
}

bool Material::ShaderValues::SameLookAs(const ShaderValues& o) const {
  return mainTextureST == o.mainTextureST && desaturate == o.desaturate &&
         fogOffset == o.fogOffset && bendScale == o.bendScale && emission == o.emission &&
         ownRimColor == o.ownRimColor && rimColor == o.rimColor &&
         ownRimDirection == o.ownRimDirection && rimDirection == o.rimDirection &&
         mainTexture == o.mainTexture;
}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->id_ = nextMaterialId++;
  return copy;
}

}  // namespace engine
