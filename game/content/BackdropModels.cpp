#include "game/content/BackdropModels.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "game/content/DinoAnimation.h"
#include "game/content/PropFigures.h"
#include "game/world/Backgrounds.h"
#include "game/world/SceneryCreatures.h"

namespace backdrop_models {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// Two ridges of peaks, the far one paler, transparent above; repeats sideways.
std::shared_ptr<engine::Texture> MountainTexture() {
  constexpr int kW = 512, kH = 128;
  auto tex = std::make_shared<engine::Texture>(kW, kH);
  const float pi2 = 6.2831853f;
  auto ridge = [&](float u, float base, float a, float b, float c) {
    return base + a * std::sin(pi2 * (u * 3 + 0.1f)) + b * std::sin(pi2 * (u * 7 + 0.4f)) +
           c * std::fabs(std::sin(pi2 * (u * 13 + 0.7f)));
  };
  for (int x = 0; x < kW; ++x) {
    const float u = static_cast<float>(x) / kW;
    const float back = ridge(u, 0.8f, 0.07f, 0.04f, 0.04f);
    const float front = ridge(u + 0.37f, 0.66f, 0.06f, 0.04f, 0.03f);
    for (int y = 0; y < kH; ++y) {
      const float v = static_cast<float>(y) / kH;
      Color c = Color::Clear();
      if (v < front) {
        const float snow = v > front - 0.03f && front > 0.72f ? 1.0f : 0.0f;
        c = Color::Lerp(Color(0.34f, 0.38f, 0.42f), Color(0.9f, 0.93f, 0.96f), snow);
      } else if (v < back) {
        const float snow = v > back - 0.05f && back > 0.85f ? 1.0f : 0.0f;
        c = Color::Lerp(Color(0.52f, 0.57f, 0.64f), Color(0.92f, 0.95f, 0.98f), snow);
      }
      tex->SetPixel(x, y, c);
    }
  }
  tex->wrap = engine::Texture::Wrap::Repeat;
  tex->Apply();
  return tex;
}

}  // namespace

engine::MeshRenderer* BuildMountainBand(engine::Transform* parent) {
  auto m = engine::Material::Create(engine::ShaderKind::Unlit);
  m->name = "Mountains";
  m->transparent = true;
  m->SetMainTexture(MountainTexture());
  // Inside the texture rows, so the repeat never bleeds the ridge foot into the sky.
  m->SetTextureScale("_MainTexture", engine::Vec2(3, 0.99f));
  m->SetTextureOffset("_MainTexture", engine::Vec2(0, 0.005f));
  m->SetFloat("_BendScale", 0);
  m->SetFloat("_FogOffset", 150);  // hazy, not lost in the fog
  GameObject* band =
      engine::CreatePrimitive(engine::PrimitiveType::Quad, "MountainBand", m, parent);
  band->transform().SetLocalPosition(Vec3(240, -30, 0));
  band->transform().SetLocalEulerAngles(Vec3(0, 90, 0));
  band->transform().SetLocalScale(Vec3(640, 110, 1));
  return band->GetComponent<engine::MeshRenderer>();
}

engine::MeshRenderer* BuildFarHills(engine::Transform* parent) {
  // Rolling foothills on a nearer, lower strip: they hide where the bent ground ends.
  constexpr int kW = 256, kH = 64;
  auto tex = std::make_shared<engine::Texture>(kW, kH);
  for (int x = 0; x < kW; ++x) {
    const float u = static_cast<float>(x) / kW;
    const float top = 0.8f + 0.07f * std::sin(6.2831853f * (u * 4 + 0.2f)) +
                      0.05f * std::sin(6.2831853f * (u * 9 + 0.6f));
    for (int y = 0; y < kH; ++y) {
      const float v = static_cast<float>(y) / kH;
      tex->SetPixel(x, y,
                    v < top ? Color::Lerp(Color(0.3f, 0.4f, 0.3f), Color(0.42f, 0.52f, 0.4f), v)
                            : Color::Clear());
    }
  }
  tex->Apply();
  auto m = engine::Material::Create(engine::ShaderKind::Unlit);
  m->name = "FarHills";
  m->transparent = true;
  m->SetMainTexture(tex);
  m->SetTextureScale("_MainTexture", engine::Vec2(4, 0.98f));
  m->SetTextureOffset("_MainTexture", engine::Vec2(0, 0.01f));
  m->SetFloat("_BendScale", 0);
  GameObject* hills = engine::CreatePrimitive(engine::PrimitiveType::Quad, "FarHills", m, parent);
  hills->transform().SetLocalPosition(Vec3(200, -30, 0));
  hills->transform().SetLocalEulerAngles(Vec3(0, 90, 0));
  hills->transform().SetLocalScale(Vec3(560, 60, 1));
  return hills->GetComponent<engine::MeshRenderer>();
}

const engine::Prefab& BgHerdPrefab(int kind) {
  using prop_figures::DinoKind;
  static const DinoKind kinds[kBgHerdKinds] = {DinoKind::Brachi, DinoKind::Para, DinoKind::Trike};
  static const std::vector<engine::Prefab> prefabs = [] {
    std::vector<engine::Prefab> out;
    for (int k = 0; k < kBgHerdKinds; ++k) {
      const DinoKind dino = kinds[k];
      out.push_back({"BgHerd" + std::to_string(k), [dino, k](GameObject& root) {
                       const int count = 2 + k % 2;
                       for (int i = 0; i < count; ++i) {
                         const float scale = dino == DinoKind::Brachi ? 2.4f : 1.3f;
                         GameObject* d =
                             prop_figures::BuildDino(dino, prop_figures::DinoColor(dino), scale,
                                                     &root.transform(), "BgDino");
                         d->transform().SetLocalPosition(Vec3(3.5f * i, 0, 2.5f * (i % 2)));
                         // Grazing or standing, each at its own pace, looking about now
                         // and then and blinking.
                         const dino_animation::Animated a = dino_animation::AnimateDino(
                             *d, i % 2 ? dino_animation::Start::Idle : dino_animation::Start::Eat);
                         auto* idles = d->AddComponent<MyPlayRandomAnim>();
                         idles->anim = a.body;
                         idles->startWaitMinMax = {1, 4};
                         idles->restartWaitMinMax = {4, 9};
                         d->AddComponent<MyAnimSpeedMultiplier>();
                         d->AddComponent<MyCycleOffset>();
                         auto* vary = d->AddComponent<BgDinoComponent>();
                         vary->scaleOffsets = {Vec3(0), Vec3(0.15f), Vec3(-0.1f), Vec3(0.25f)};
                         vary->xOffsetRange = {-1.5f, 1.5f};
                         vary->zOffsetRange = {-1, 1};
                       }
                     }});
    }
    return out;
  }();
  return prefabs[kind < 0 || kind >= kBgHerdKinds ? 0 : kind];
}

}  // namespace backdrop_models
