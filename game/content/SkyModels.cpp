#include "game/content/SkyModels.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/world/LookCompanions.h"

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

// A disc one unit across facing -z, its rim a polygon of `corners` corners cut into a zig-zag
// of triangles: a puff is one flat colour, so only its outline shows, and a software renderer
// pays for every triangle.
std::shared_ptr<engine::Mesh> PuffDisc(int corners) {
  auto mesh = std::make_shared<engine::Mesh>();
  for (int i = 0; i < corners; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
    engine::Vertex v;
    v.position = Vec3(0.5f * std::cos(a), 0.5f * std::sin(a), 0);
    v.normal = Vec3(0, 0, -1);
    v.uv = engine::Vec2(0.5f + v.position.x, 0.5f + v.position.y);
    mesh->vertices.push_back(v);
  }
  // The rim runs counter-clockwise seen from +z; each triangle is listed the other way round,
  // so that it faces -z.
  auto triangle = [&](int a, int b, int c) {
    mesh->indices.insert(mesh->indices.end(), {static_cast<uint32_t>(a), static_cast<uint32_t>(c),
                                               static_cast<uint32_t>(b)});
  };
  int low = 0, high = corners - 1;
  for (bool lowSide = true; high - low >= 2; lowSide = !lowSide) {
    if (lowSide) {
      triangle(low, low + 1, high);
      ++low;
    } else {
      triangle(low, high - 1, high);
      --high;
    }
  }
  mesh->Apply();
  return mesh;
}

// A cloud: a few flattened puffs side by side. Each puff is an ellipsoid drawn as a flat disc
// that the clouds' `CloudPuffFacing` keeps turned to the eye and shaped to the ellipsoid's
// outline.
void Cloud(engine::Transform* parent, int index, const Vec3& at, float size,
           const std::shared_ptr<engine::Mesh>& disc, CloudPuffFacing& facing) {
  GameObject* cloud = GameObject::Create("Cloud" + std::to_string(index), parent);
  cloud->transform().SetLocalPosition(at);
  const Vec3 puffs[5] = {
      {0, 0, 0}, {0, 0.25f, 1.1f}, {0, -0.1f, -1.0f}, {0, 0.45f, 0.3f}, {0, -0.05f, 1.9f}};
  const float sizes[5] = {1.3f, 1.0f, 0.9f, 0.8f, 0.6f};
  const int count = 3 + index % 3;
  for (int i = 0; i < count; ++i) {
    GameObject* puff = GameObject::Create("Puff", &cloud->transform());
    auto* renderer = puff->AddComponent<engine::MeshRenderer>();
    renderer->mesh = disc;
    renderer->SetSharedMaterial(SkyDisc(Color::White()));
    const Vec3 centre = puffs[i] * size * 2.2f;
    puff->transform().SetLocalPosition(centre);
    facing.puffs.push_back({puff, centre, Vec3(0.6f, 0.55f, 1.2f) * size * 2.0f * sizes[i]});
  }
}

}  // namespace

Sky BuildSky(engine::Transform* parent, int cloudCount) {
  Sky sky;
  sky.clouds = GameObject::Create("Clouds", parent);
  auto* facing = sky.clouds->AddComponent<CloudPuffFacing>();
  // Smaller on screen, fewer corners: each version's outline stays within about half a pixel
  // of the ellipse up to the size where the next finer one takes over.
  const std::shared_ptr<engine::Mesh> disc = PuffDisc(32);
  disc->lod = PuffDisc(20);
  disc->lod->lod = PuffDisc(12);
  for (int i = 0; i < cloudCount; ++i) {
    // An arc from left to right ahead, alternating heights and distances.
    const float angle = -1.0f + 2.0f * (i + 0.5f) / cloudCount;
    const float dist = 210.0f + 25.0f * static_cast<float>(i % 3);
    const float height = 18.0f + 9.0f * static_cast<float>((i * 7) % 4);
    Cloud(&sky.clouds->transform(), i, Vec3(dist * std::cos(angle), height, dist * std::sin(angle)),
          4.0f + 1.5f * static_cast<float>(i % 4), disc, *facing);
  }
  // Faced from the middle of the world until a camera's eye is known.
  facing->Face(Vec3(0));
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
