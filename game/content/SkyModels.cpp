#include "game/content/SkyModels.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"

namespace sky_models {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

std::shared_ptr<engine::Material> SkyDisc(const Color& c) {
  auto m = engine::Material::Create(engine::ShaderKind::Unlit, c);
  m->SetFloat("_FogOffset", 1000);
  m->SetFloat("_BendScale", 0);
  return m;
}

// A cloud: a few flattened puffs side by side.
void Cloud(engine::Transform* parent, int index, const Vec3& at, float size) {
  GameObject* cloud = GameObject::Create("Cloud" + std::to_string(index), parent);
  cloud->transform().SetLocalPosition(at);
  const Vec3 puffs[5] = {
      {0, 0, 0}, {0, 0.25f, 1.1f}, {0, -0.1f, -1.0f}, {0, 0.45f, 0.3f}, {0, -0.05f, 1.9f}};
  const float sizes[5] = {1.3f, 1.0f, 0.9f, 0.8f, 0.6f};
  const int count = 3 + index % 3;
  for (int i = 0; i < count; ++i) {
    GameObject* puff = engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Puff",
                                               SkyDisc(Color::White()), &cloud->transform());
    puff->transform().SetLocalPosition(puffs[i] * size * 2.2f);
    puff->transform().SetLocalScale(Vec3(0.6f, 0.55f, 1.2f) * size * 2.0f * sizes[i]);
  }
}

}  // namespace

Sky BuildSky(engine::Transform* parent, int cloudCount) {
  Sky sky;
  sky.clouds = GameObject::Create("Clouds", parent);
  for (int i = 0; i < cloudCount; ++i) {
    // An arc from left to right ahead, alternating heights and distances.
    const float angle = -1.0f + 2.0f * (i + 0.5f) / cloudCount;
    const float dist = 210.0f + 25.0f * static_cast<float>(i % 3);
    const float height = 18.0f + 9.0f * static_cast<float>((i * 7) % 4);
    Cloud(&sky.clouds->transform(), i, Vec3(dist * std::cos(angle), height, dist * std::sin(angle)),
          4.0f + 1.5f * static_cast<float>(i % 4));
  }
  sky.sun = engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Sun",
                                    SkyDisc(Color(1.0f, 0.95f, 0.72f)), parent);
  sky.sun->transform().SetLocalPosition(Vec3(240, 48, -90));
  sky.sun->transform().SetLocalScale(Vec3(16));
  sky.moon = engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Moon",
                                     SkyDisc(Color(0.86f, 0.9f, 1.0f)), parent);
  sky.moon->transform().SetLocalPosition(Vec3(240, 55, 70));
  sky.moon->transform().SetLocalScale(Vec3(11));
  return sky;
}

}  // namespace sky_models
