/*
 * Builds each basic shape on first request and hands the same mesh to later callers. The meshes
 * sit in a service of the current engine, one slot per kind, filled by PrimitiveMesh. The object
 * makers fetch a mesh from there and put it on a new MeshRenderer together with a material.
 */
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
  // Indexed by the enum's value, Box 0 to Quad 6, so a new kind needs a larger array as well as
  // its own case below.
  std::array<std::shared_ptr<Mesh>, 7> meshes;
};

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type) {
  // Held by reference, so that assigning to it below fills the cache.
  auto& slot = Engine::Current().Service<PrimitiveMeshes>().meshes[static_cast<size_t>(type)];
  if (slot) return slot;
  switch (type) {
    case PrimitiveType::Box:
      slot = Mesh::Box();
      break;
    // The round shapes carry versions with three quarters and half the segments for when
    // they are small on screen, where the extra facets cost vertices and show nothing, and a
    // six-sided one for a few pixels across.
    case PrimitiveType::Sphere:
      slot = Mesh::Sphere();
      // The renderer walks this chain by size: at High, a sphere 50 pixels across is under 96 and
      // gets 12 segments, under 32 it gets 8, and under 10 the tiny one.
      slot->lod = Mesh::Sphere(0.5f, 12, 8);
      slot->lod->lod = Mesh::Sphere(0.5f, 8, 6);
      slot->tiny = Mesh::Sphere(0.5f, 6, 4);
      break;
    case PrimitiveType::Capsule:
      slot = Mesh::Capsule();
      slot->lod = Mesh::Capsule(0.5f, 2, 12);
      slot->lod->lod = Mesh::Capsule(0.5f, 2, 8);
      slot->tiny = Mesh::Capsule(0.5f, 2, 6);
      // Leaves the y extent out when size is judged: half-extents of (0.5, 1, 0.5) count as (0.5,
      // 0, 0.5), so a long shape doesn't keep its full mesh by length alone.
      slot->lodAxes = Vec3(1, 0, 1);
      break;
    case PrimitiveType::Cylinder:
      slot = Mesh::Cylinder();
      slot->lod = Mesh::Cylinder(0.5f, 2, 12);
      slot->lod->lod = Mesh::Cylinder(0.5f, 2, 8);
      slot->tiny = Mesh::Cylinder(0.5f, 2, 6);
      slot->lodAxes = Vec3(1, 0, 1);
      break;
    case PrimitiveType::Cone:
      slot = Mesh::Cone();
      slot->lod = Mesh::Cone(0.5f, 1, 12);
      slot->lod->lod = Mesh::Cone(0.5f, 1, 8);
      slot->tiny = Mesh::Cone(0.5f, 1, 6);
      slot->lodAxes = Vec3(1, 0, 1);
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
  // Editing this mesh through one object changes the others of its kind.
  r->mesh = PrimitiveMesh(type);
  r->SetSharedMaterial(std::move(material));
  return o;
}

}  // namespace engine
