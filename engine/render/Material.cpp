/*
 * Holds a material's named values and resolves the ones the world shaders read into a plain
 * struct. A setter changes the property set and so its version, and shaderValues looks the names
 * up again only when that version differs from the one it last saw. New materials and clones draw
 * their ids from one atomic counter.
 */
#include "engine/render/Material.h"

#include <atomic>
#include <tuple>
#include <type_traits>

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
  // The cached version starts at the largest 64-bit value, so the first call fills the cache.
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
  uint64_t h = 1469598103934665603ull;  // FNV-1a over the values' bytes (a texture by address)
  auto mix = [&h](const auto& value) {
    const void* data = &value;
    size_t bytes = sizeof value;
    const Texture* texture = nullptr;
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::shared_ptr<Texture>>)
      texture = value.get(), data = &texture, bytes = sizeof texture;
    for (size_t i = 0; i < bytes; ++i)
      h = (h ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
  };
  // Colour and desaturation stay out of the hash: a red and a blue material otherwise alike get
  // the same lookHash.
  std::apply([&mix](const auto&... value) { (mix(value), ...); }, v.LookValues());
  v.lookHash = h;
  return v;
}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  // The copy constructor also copied the id, so the clone needs a fresh one to count as a material
  // of its own.
  copy->id_ = nextMaterialId++;
  return copy;
}

}  // namespace engine
