#include "game/content/BackdropModels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/CreatureSounds.h"
#include "game/content/DinoAnimation.h"
#include "game/content/PropFigures.h"
#include "game/world/Backgrounds.h"
#include "game/world/QualityScenery.h"
#include "game/world/SceneryCreatures.h"

namespace backdrop_models {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr float kTwoPi = 6.2831853f;

// The band's ridges as heights across it (0 its foot, 1 its top) at a coordinate u along it,
// one repeat per unit: a far, paler ridge and a nearer, darker one, each with snow on its
// highest peaks.
float Ridge(float u, float base, float a, float b, float c) {
  return base + a * std::sin(kTwoPi * (u * 3 + 0.1f)) + b * std::sin(kTwoPi * (u * 7 + 0.4f)) +
         c * std::fabs(std::sin(kTwoPi * (u * 13 + 0.7f)));
}

// One layer of a backdrop tile, drawn from `foot` up to `top(u)`; where `cap(u)` is above
// zero, the highest `cap(u)` of it takes the cap's colour. Heights are across the band.
struct Layer {
  std::function<float(float)> top, cap;
  float foot = 0;
  Color footColor, topColor;  // the body runs from one to the other, by height
  Color capColor;
  float nearer = 0;  // toward the viewer, in the band's depth units
};

// The columns where a layer's outline bends or its cap starts or ends, from a dense sampling
// of one repeat: a column is kept where leaving it out would move the outline by more than
// `tolerance`, in world units for a band `height` high. A cap that starts or ends between two
// samples gets two columns at one place, one on either side of the step.
struct Column {
  float u, top, cap;
};
std::vector<Column> Outline(const Layer& layer, float height, float tolerance) {
  constexpr int kSamples = 2048;
  std::vector<Column> dense;
  std::vector<bool> keep;
  for (int i = 0; i <= kSamples; ++i) {
    const float u = static_cast<float>(i) / kSamples;
    const Column c{u, layer.top(u), layer.cap ? layer.cap(u) : 0};
    if (!dense.empty() && (dense.back().cap > 0) != (c.cap > 0)) {
      const float mid = u - 0.5f / kSamples;
      dense.push_back({mid, layer.top(mid), dense.back().cap});
      keep.push_back(true);
      dense.push_back({mid, layer.top(mid), c.cap});
      keep.push_back(true);
    }
    dense.push_back(c);
    keep.push_back(i == 0 || i == kSamples);
  }
  // Between two kept columns, the sample farthest from the straight outline is kept while it
  // lies farther than the tolerance.
  auto off = [&](size_t a, size_t b, size_t i) {
    const float t = (dense[i].u - dense[a].u) / std::max(1e-6f, dense[b].u - dense[a].u);
    const float top = dense[a].top + (dense[b].top - dense[a].top) * t;
    const float cap = dense[a].cap + (dense[b].cap - dense[a].cap) * t;
    return std::max(std::fabs(dense[i].top - top), std::fabs(dense[i].cap - cap)) * height;
  };
  std::vector<std::pair<size_t, size_t>> spans;
  for (size_t a = 0, b = 1; b < dense.size(); ++b)
    if (keep[b]) spans.emplace_back(a, b), a = b;
  while (!spans.empty()) {
    const auto [a, b] = spans.back();
    spans.pop_back();
    size_t worst = a;
    float most = tolerance;
    for (size_t i = a + 1; i < b; ++i)
      if (const float d = off(a, b, i); d > most) most = d, worst = i;
    if (worst == a) continue;
    keep[worst] = true;
    spans.emplace_back(a, worst);
    spans.emplace_back(worst, b);
  }
  std::vector<Column> out;
  for (size_t i = 0; i < dense.size(); ++i)
    if (keep[i]) out.push_back(dense[i]);
  return out;
}

// One repeat of a backdrop as an opaque mesh with vertex colours, in the band's unit square:
// x from 0 to 1 / repeats, y from -0.5 (the foot) to 0.5, facing -z. Its layers are drawn in
// order, each nearer one first so that the depth test throws away what it hides.
std::shared_ptr<engine::Mesh> BackdropTile(const std::vector<Layer>& layers, float repeats,
                                           float bandHeight) {
  auto mesh = std::make_shared<engine::Mesh>();
  auto vertex = [&](float u, float h, const Color& c, float z) {
    engine::Vertex v;
    v.position = Vec3(u / repeats, h - 0.5f, -z);
    v.normal = Vec3(0, 0, -1);
    v.uv = Vec2(u, h);
    v.color = c;
    mesh->vertices.push_back(v);
    return static_cast<uint32_t>(mesh->vertices.size() - 1);
  };
  // Wound to face -z: (b - a) x (c - a) points away from +z.
  auto quad = [&](uint32_t bl, uint32_t br, uint32_t tr, uint32_t tl) {
    mesh->indices.insert(mesh->indices.end(), {bl, tr, br, bl, tl, tr});
  };
  // World units: about two pixels at the band's distance. The outline is a noisy ridge: one
  // pixel finer drew a third more triangles, each facing the camera, and showed no more of it.
  const float tolerance = 0.8f;
  for (const Layer& l : layers) {
    const std::vector<Column> cols = Outline(l, bandHeight, tolerance);
    auto body = [&](float h) { return Color::Lerp(l.footColor, l.topColor, h); };
    // The body: a rectangle from the foot up to the outline's lowest point, and above it the
    // outline below the caps, cut into as few triangles as it has corners (a software renderer
    // pays for every triangle, and for every screen tile each one's box crosses: slivers down
    // to the foot would each cross the band's whole height). Colours and fog are linear across
    // the band, so the split shows nothing. Going along the outline, a corner that turns down
    // is cut off with its two neighbours; what is left always has the rectangle's top for its
    // base, so every such corner can go.
    float base = 1;
    for (const Column& c : cols)
      base = std::min(base, c.top - c.cap);
    base = std::max(base, l.foot);
    if (base > l.foot)
      quad(vertex(0, l.foot, body(l.foot), l.nearer), vertex(1, l.foot, body(l.foot), l.nearer),
           vertex(1, base, body(base), l.nearer), vertex(0, base, body(base), l.nearer));
    std::vector<uint32_t> chain;
    auto add = [&](uint32_t v) {
      chain.push_back(v);
      while (chain.size() >= 3) {
        const size_t n = chain.size();
        const Vec3 &p = mesh->vertices[chain[n - 3]].position,
                   &q = mesh->vertices[chain[n - 2]].position,
                   &r = mesh->vertices[chain[n - 1]].position;
        const double turn = double(q.x - p.x) * (r.y - p.y) - double(q.y - p.y) * (r.x - p.x);
        if (turn > 0) break;  // turns up: not yet
        if (turn < 0)
          mesh->indices.insert(mesh->indices.end(), {chain[n - 3], chain[n - 2], chain[n - 1]});
        chain.erase(chain.end() - 2);
      }
    };
    add(vertex(0, base, body(base), l.nearer));
    for (const Column& c : cols)
      add(vertex(c.u, c.top - c.cap, body(c.top - c.cap), l.nearer));
    add(vertex(1, base, body(base), l.nearer));
    // The caps: a strip along the outline where it is capped.
    for (size_t i = 0; i + 1 < cols.size(); ++i) {
      const Column &a = cols[i], &b = cols[i + 1];
      if (b.u <= a.u || (a.cap <= 0 && b.cap <= 0)) continue;  // a step, or no cap here
      quad(vertex(a.u, a.top - a.cap, l.capColor, l.nearer),
           vertex(b.u, b.top - b.cap, l.capColor, l.nearer),
           vertex(b.u, b.top, l.capColor, l.nearer), vertex(a.u, a.top, l.capColor, l.nearer));
    }
  }
  mesh->Apply();
  return mesh;
}

// A band of `repeats` tiles side by side (plus `extra` beyond its right end) under one object,
// all drawing with one material.
Band BuildBand(const char* name, engine::Transform* parent,
               const std::shared_ptr<engine::Mesh>& tile,
               const std::shared_ptr<engine::Material>& material, int repeats, int extra) {
  Band band;
  band.root = GameObject::Create(name, parent);
  band.tiles = GameObject::Create("Tiles", &band.root->transform());
  for (int i = 0; i < repeats + extra; ++i) {
    GameObject* t = GameObject::Create("Tile", &band.tiles->transform());
    t->transform().SetLocalPosition(Vec3(-0.5f + static_cast<float>(i) / repeats, 0, 0));
    auto* r = t->AddComponent<engine::MeshRenderer>();
    r->mesh = tile;
    r->SetSharedMaterial(material);
    if (!band.renderer) band.renderer = r;
  }
  return band;
}

std::shared_ptr<engine::Material> BackdropMaterial(const char* name) {
  auto m = engine::Material::Create(engine::ShaderKind::Unlit);
  m->name = name;
  m->SetFloat("_BendScale", 0);
  return m;
}

}  // namespace

Band BuildMountainBand(engine::Transform* parent) {
  constexpr int kRepeats = 3;
  constexpr float kSpan = 0.99f, kFrom = 0.005f;  // the ridges' heights within the band
  auto across = [](float h) { return (h - kFrom) / kSpan; };
  Layer front, back;
  front.top = [across](float u) { return across(Ridge(u + 0.37f, 0.66f, 0.06f, 0.04f, 0.03f)); };
  front.cap = [across](float u) {
    return Ridge(u + 0.37f, 0.66f, 0.06f, 0.04f, 0.03f) > 0.72f ? 0.03f / kSpan : 0.0f;
  };
  front.footColor = front.topColor = Color(0.34f, 0.38f, 0.42f);
  front.capColor = Color(0.9f, 0.93f, 0.96f);
  front.nearer = 0.5f;
  back.top = [across](float u) { return across(Ridge(u, 0.8f, 0.07f, 0.04f, 0.04f)); };
  back.cap = [across](float u) {
    return Ridge(u, 0.8f, 0.07f, 0.04f, 0.04f) > 0.85f ? 0.05f / kSpan : 0.0f;
  };
  back.foot = across(0.5f);  // always behind the nearer ridge below this
  back.footColor = back.topColor = Color(0.52f, 0.57f, 0.64f);
  back.capColor = Color(0.92f, 0.95f, 0.98f);
  auto m = BackdropMaterial("Mountains");
  m->SetFloat("_FogOffset", 150);  // hazy, not lost in the fog
  static const std::shared_ptr<engine::Mesh> tile = BackdropTile({front, back}, kRepeats, 110);
  // One tile more than the band holds: the tiles slide by up to one tile's width.
  Band band = BuildBand("MountainBand", parent, tile, m, kRepeats, 1);
  band.root->transform().SetLocalPosition(Vec3(240, -30, 0));
  band.root->transform().SetLocalEulerAngles(Vec3(0, 90, 0));
  band.root->transform().SetLocalScale(Vec3(640, 110, 1));
  // The scroll writes the first tile's own material; every tile draws with that one.
  const std::shared_ptr<engine::Material> own = band.renderer->material();
  for (auto* r : band.tiles->GetComponentsInChildren<engine::MeshRenderer>(true))
    if (r != band.renderer) r->SetSharedMaterial(own);
  auto* slide = band.tiles->AddComponent<BandTileSlide>();
  slide->rend = band.renderer;
  slide->tileWidth = 1.0f / kRepeats;
  return band;
}

Band BuildFarHills(engine::Transform* parent) {
  // Rolling foothills on a nearer, lower strip: they hide where the bent ground ends.
  constexpr int kRepeats = 4;
  constexpr float kSpan = 0.98f, kFrom = 0.01f;
  Layer hills;
  // Rounded tops of different heights, so that the strip never reads as one flat band.
  hills.top = [](float u) {
    return (0.66f + 0.13f * std::sin(kTwoPi * (u * 3 + 0.2f)) +
            0.08f * std::sin(kTwoPi * (u * 7 + 0.6f)) - kFrom) /
           kSpan;
  };
  // Darker at the foot, by height as the strip's texture was; green under the haze.
  const Color foot(0.27f, 0.42f, 0.24f), top(0.42f, 0.6f, 0.33f);
  // Their body goes on well below the band, so that no sky shows between it and the far end
  // of the bent ground.
  hills.foot = -0.6f;
  hills.footColor = Color::Lerp(foot, top, kFrom);
  hills.topColor = Color::Lerp(foot, top, kFrom + kSpan);
  auto m = BackdropMaterial("FarHills");
  static const std::shared_ptr<engine::Mesh> tile = BackdropTile({hills}, kRepeats, 60);
  Band band = BuildBand("FarHills", parent, tile, m, kRepeats, 0);
  band.root->transform().SetLocalPosition(Vec3(200, -30, 0));
  band.root->transform().SetLocalEulerAngles(Vec3(0, 90, 0));
  band.root->transform().SetLocalScale(Vec3(560, 60, 1));
  return band;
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
                       // A herd shown before the quality level drops hides with it.
                       auto* costly = root.AddComponent<MyQualityScenery>();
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
                         // They snort at their idles and call now and then, as the
                         // nearer dinosaurs do; their footfalls are too far to hear.
                         creature_sounds::GiveVoice(*a.events, creature_sounds::Voice::Calls);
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
                         costly->objects.push_back(d);
                       }
                     }});
    }
    return out;
  }();
  return prefabs[kind < 0 || kind >= kBgHerdKinds ? 0 : kind];
}

}  // namespace backdrop_models
