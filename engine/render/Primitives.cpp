#include "engine/render/Primitives.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

struct PrimitiveMeshes : Service {
  std::array<std::shared_ptr<Mesh>, 7> meshes;
};

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type) {
  auto& slot = Engine::Current().Service<PrimitiveMeshes>().meshes[static_cast<size_t>(type)];
  if (slot) return slot;
  switch (type) {
    case PrimitiveType::Box:
      slot = Mesh::Box();
      break;
    case PrimitiveType::Sphere:
      slot = Mesh::Sphere();
      break;
    case PrimitiveType::Capsule:
      slot = Mesh::Capsule();
      break;
    case PrimitiveType::Cylinder:
      slot = Mesh::Cylinder();
      break;
    case PrimitiveType::Cone:
      slot = Mesh::Cone();
      break;
    case PrimitiveType::Plane:
      slot = Mesh::Plane();
      break;
    case PrimitiveType::Quad:
      slot = Mesh::Quad();
      break;
  }
  return slot;
}

GameObject* CreatePrimitive(PrimitiveType type, const std::string& name, const Color& color,
                            Transform* parent) {
  return CreatePrimitive(type, name, Material::Create(ShaderKind::World, color), parent);
}

GameObject* CreatePrimitive(PrimitiveType type, const std::string& name,
                            std::shared_ptr<Material> material, Transform* parent) {
  GameObject* o = GameObject::Create(name, parent);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = PrimitiveMesh(type);
  r->SetSharedMaterial(std::move(material));
  return o;
}

}  // namespace engine
