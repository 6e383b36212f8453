#include "game/content/PropKit.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/world/QualityScenery.h"

namespace prop_kit {

std::shared_ptr<engine::Material> SharedMaterial(const engine::Color& color) {
  static std::map<std::tuple<int, int, int, int>, std::shared_ptr<engine::Material>> cache;
  const auto key = std::make_tuple(int(color.r * 255 + 0.5f), int(color.g * 255 + 0.5f),
                                   int(color.b * 255 + 0.5f), int(color.a * 255 + 0.5f));
  auto& slot = cache[key];
  if (!slot) {
    slot = engine::Material::Create();
    slot->SetColor(color);
  }
  return slot;
}

engine::GameObject* Part(engine::PrimitiveType type, const std::string& name,
                         const engine::Color& color, engine::Transform* parent,
                         const engine::Vec3& position, const engine::Vec3& scale,
                         const engine::Vec3& eulerDegrees) {
  engine::GameObject* go = engine::CreatePrimitive(type, name, SharedMaterial(color), parent);
  engine::Transform& t = go->transform();
  t.SetLocalPosition(position);
  t.SetLocalScale(scale);
  if (eulerDegrees != engine::Vec3(0)) t.SetLocalEulerAngles(eulerDegrees);
  return go;
}

std::shared_ptr<engine::Mesh> MergedMesh(const std::vector<Piece>& pieces) {
  // Props of the same pieces share one mesh, so they draw as one batch.
  static std::map<std::vector<float>, std::shared_ptr<engine::Mesh>> cache;
  std::vector<float> key;
  for (const Piece& p : pieces)
    key.insert(key.end(), {float(p.type), p.color.r, p.color.g, p.color.b, p.color.a, p.position.x,
                           p.position.y, p.position.z, p.scale.x, p.scale.y, p.scale.z,
                           p.eulerDegrees.x, p.eulerDegrees.y, p.eulerDegrees.z});
  auto& slot = cache[key];
  if (slot) return slot;

  std::vector<engine::Mat4> places;
  for (const Piece& p : pieces) {
    engine::Mat4 m = glm::translate(engine::Mat4(1), p.position);
    if (p.eulerDegrees != engine::Vec3(0))
      m *= glm::mat4_cast(engine::QuatFromEuler(p.eulerDegrees));
    places.push_back(glm::scale(m, p.scale));
  }
  // How many steps smaller than the whole each piece is, a step a third: a piece drawn alone
  // takes its next simpler version at a third of the size, so taking its versions as if it
  // showed the whole's size divided by three a step is never coarser than alone.
  // The pieces in their places, each drawn with the version `pick` chooses for it.
  auto combine = [&](auto pick) {
    std::vector<engine::Mesh::Part> parts;
    for (size_t i = 0; i < pieces.size(); ++i)
      parts.push_back({pick(i, engine::PrimitiveMesh(pieces[i].type)), places[i], pieces[i].color});
    return engine::Mesh::Combine(parts);
  };
  const std::shared_ptr<engine::Mesh> whole =
      combine([](size_t, std::shared_ptr<engine::Mesh> m) { return m; });
  const engine::Vec3 wholeSpan = whole->boundsExtents();
  const float wholeRadius = std::max({1e-4f, wholeSpan.x, wholeSpan.y, wholeSpan.z});
  std::vector<int> steps;
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Judged as the piece is alone: a long one by its width.
    const std::shared_ptr<engine::Mesh> alone = engine::PrimitiveMesh(pieces[i].type);
    const engine::Vec3 span = alone->boundsExtents() * alone->lodAxes * glm::abs(pieces[i].scale);
    const float radius = std::max({span.x, span.y, span.z});
    int step = 0;
    for (float r = radius * 3; r <= wholeRadius && step < 4; r *= 3)
      ++step;
    steps.push_back(step);
  }
  // The versions of the whole, finest first: as many as the most simplified piece needs for
  // its own full version to come first, the biggest pieces taking theirs in the last three.
  const int biggestStep = *std::max_element(steps.begin(), steps.end());
  const int count = 3 + biggestStep;
  auto version = [&](int v) {
    return combine([&](size_t i, std::shared_ptr<engine::Mesh> m) {
      for (int k = 0; k < v - (count - 3) + steps[i] && m->lod; ++k)
        m = m->lod;
      return m;
    });
  };
  slot = version(0);
  const bool rounded = std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) {
    return engine::PrimitiveMesh(p.type)->lod != nullptr;
  });
  engine::Mesh* last = slot.get();
  for (int v = 1; rounded && v < count; ++v) {
    last->lod = version(v);
    last = last->lod.get();
  }
  // A few pixels across, every piece is smaller still: each takes its own few-pixel version.
  if (rounded)
    slot->tiny =
        combine([](size_t, std::shared_ptr<engine::Mesh> m) { return m->tiny ? m->tiny : m; });
  return slot;
}

engine::GameObject* MergedPart(const std::string& name, const std::vector<Piece>& pieces,
                               engine::Transform* parent, const engine::Vec3& position,
                               float scale) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  renderer->mesh = MergedMesh(pieces);
  renderer->SetSharedMaterial(SharedMaterial(engine::Color::White()));
  go->transform().SetLocalPosition(position);
  go->transform().SetLocalScale(engine::Vec3(scale));
  return go;
}

engine::GameObject* GroundShadow(engine::Transform* parent, const engine::Vec3& position,
                                 const engine::Vec2& size, float darkness) {
  // Not lit, so neither the sun nor the rim light touches it; one material per darkness, all
  // of one texture (shadows of several darknesses follow one another in the see-through pass,
  // and a change of texture between them costs a software renderer more than the draw).
  static const std::shared_ptr<engine::Texture> soft = engine::Texture::SoftCircle(32);
  static std::map<int, std::shared_ptr<engine::Material>> materials;
  auto& blob = materials[int(darkness * 100 + 0.5f)];
  if (!blob) {
    blob = engine::Material::Create(engine::ShaderKind::Sprite, engine::Color(0, 0, 0, darkness));
    blob->name = "GroundShadow";
    blob->transparent = true;
    blob->SetMainTexture(soft);
  }
  engine::GameObject* go =
      engine::CreatePrimitive(engine::PrimitiveType::Quad, "ShadowCuad", blob, parent);
  engine::Transform& t = go->transform();
  // A little above the ground: the curved world bends the ground's long triangles away from
  // the true curve by a few centimetres.
  t.SetLocalPosition(position + engine::Vec3(0, 0.08f, 0));
  t.SetLocalEulerAngles(engine::Vec3(90, 0, 0));
  t.SetLocalScale(engine::Vec3(size.x, size.y, 1));
  return go;
}

engine::GameObject* QualityShadow(engine::GameObject& owner, const engine::Vec3& position,
                                  const engine::Vec2& size, int minQuality) {
  engine::GameObject* go = GroundShadow(&owner.transform(), position, size, 0.5f);
  ShowFrom(owner, go, minQuality);
  return go;
}

void ShowFrom(engine::GameObject& owner, engine::GameObject* part, int minQuality) {
  MyQualityScenery* gate = nullptr;
  for (MyQualityScenery* g : owner.GetComponents<MyQualityScenery>())
    if (g->minQuality == minQuality) gate = g;
  if (!gate) {
    gate = owner.AddComponent<MyQualityScenery>();
    gate->minQuality = minQuality;
  }
  gate->objects.push_back(part);
}

engine::GameObject* Empty(const std::string& name, engine::Transform* parent,
                          const engine::Vec3& position) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform().SetLocalPosition(position);
  return go;
}

engine::Color Shade(const engine::Color& c, float t) {
  auto f = [t](float v) { return std::clamp(t >= 0 ? v + (1 - v) * t : v * (1 + t), 0.0f, 1.0f); };
  return engine::Color(f(c.r), f(c.g), f(c.b), c.a);
}

}  // namespace prop_kit
