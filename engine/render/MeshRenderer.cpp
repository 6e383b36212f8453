/*
 * Keeps a renderer's materials, registers it with the Renderer service while it is enabled, and
 * works out its bounding sphere. Materials are shared until material() is called, which swaps the
 * first one for a private clone. Sprites instead take theirs from a service that hands out one
 * material per texture.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// A sphere has one radius, so the largest axis scale is used: scale (1, 3, 2) gives 3, and the
// sphere still encloses the mesh.
float MaxScale(const Transform& t) {
  Vec3 s = glm::abs(t.lossyScale());
  return std::max(s.x, std::max(s.y, s.z));
}

// One material per sprite texture, so sprites of one sheet draw in one batch.
struct SpriteMaterials : Service {
  std::map<uint64_t, std::weak_ptr<Material>> byTexture;
  std::shared_ptr<Material> For(const std::shared_ptr<Texture>& t) {
    const uint64_t key = t ? t->id() : 0;
    // The map holds weak pointers, so a material dies with its last user and is made again on the
    // next request. Sprites without a texture share key 0.
    if (auto m = byTexture[key].lock()) return m;
    auto m = Material::Create(ShaderKind::Sprite);
    m->transparent = true;
    m->SetMainTexture(t);
    byTexture[key] = m;
    return m;
  }
};

}  // namespace

std::shared_ptr<Material> BaseRenderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_[0];
}

void BaseRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty())
    materials_.push_back(std::move(m));
  else
    materials_[0] = std::move(m);
  // The new material belongs to others too, so the next material() call must clone again.
  ownMaterial_ = false;
}

void BaseRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
  materials_ = std::move(m);
  ownMaterial_ = false;
}

std::shared_ptr<Material> BaseRenderer::material() {
  if (materials_.empty()) {
    materials_.push_back(Material::Create());
    ownMaterial_ = true;
  } else if (!ownMaterial_ && materials_[0]) {
    // Later calls return this same clone. A null first material is not replaced and comes back as
    // null.
    materials_[0] = materials_[0]->Clone();
    ownMaterial_ = true;
  }
  return materials_[0];
}

void BaseRenderer::OnEnable() {
  Engine::Current().Service<Renderer>().Add(this);
}

void BaseRenderer::OnDisable() {
  if (!Engine::Exists()) return;
  // FindService is used with a null check, so disabling copes with there being no renderer to
  // leave.
  if (auto* r = Engine::Current().FindService<Renderer>()) r->Remove(this);
}

bool MeshRenderer::WorldBounds(Vec3& centre, float& radius) const {
  if (!mesh || mesh->indices.empty()) return false;
  const Transform& t = transform();
  centre = t.TransformPoint(mesh->boundsCenter());
  radius = glm::length(mesh->boundsExtents()) * MaxScale(t);
  return true;
}

void SpriteRenderer::SetSprite(std::shared_ptr<Texture> texture) {
  sprite_ = std::move(texture);
  SetSharedMaterial(Engine::Current().Service<SpriteMaterials>().For(sprite_));
}

void SpriteRenderer::OnEnable() {
  // A sprite that was never set still gets a material before it registers, while one assigned
  // earlier is kept.
  if (!sharedMaterial()) SetSprite(sprite_);
  BaseRenderer::OnEnable();
}

bool SpriteRenderer::WorldBounds(Vec3& centre, float& radius) const {
  const Transform& t = transform();
  centre = t.position();
  radius = glm::length(size) * 0.5f * MaxScale(t);
  return true;
}

}  // namespace engine
