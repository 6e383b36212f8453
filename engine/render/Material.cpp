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

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->id_ = nextMaterialId++;
  return copy;
}

}  // namespace engine
