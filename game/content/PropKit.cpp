#include "game/content/PropKit.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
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

engine::GameObject* GroundShadow(engine::Transform* parent, const engine::Vec3& position,
                                 const engine::Vec2& size, float darkness) {
  // Not lit, so neither the sun nor the rim light touches it; one material per darkness.
  static std::map<int, std::shared_ptr<engine::Material>> materials;
  auto& blob = materials[int(darkness * 100 + 0.5f)];
  if (!blob) {
    blob = engine::Material::Create(engine::ShaderKind::Sprite, engine::Color(0, 0, 0, darkness));
    blob->name = "GroundShadow";
    blob->transparent = true;
    blob->SetMainTexture(engine::Texture::SoftCircle(32));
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
