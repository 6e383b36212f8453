#include "game/scenes/SceneryDressing.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/pools/Spawner.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/content/BackdropModels.h"
#include "game/content/PropKit.h"
#include "game/world/Backgrounds.h"
#include "game/world/LookCompanions.h"
#include "game/world/QualityScenery.h"
#include "game/world/SceneryCreatures.h"
#include "game/world/SceneryProps.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vec3;

// A flock perched beside the track that takes off bird by bird when the room shows.
void Flock(GameObject& room, float z) {
  GameObject* flock = prop_kit::Empty("Flock", &room.transform(), Vec3(13, 0, z));
  // Perched at one of three spots of the verge, a new one at every showing.
  auto* perch = room.AddComponent<MyTransfomRandomActivator>();
  perch->objectToMove = flock;
  for (float x : {4.0f, 10.0f, 16.0f}) {
    GameObject* spot = prop_kit::Empty("FlockSpot", &room.transform(), Vec3(x, 0, z));
    spot->transform().SetLocalEulerAngles(Vec3(0, x * 9, 0));
    perch->array_transforms.push_back(spot);
  }
  auto* takeOff = flock->AddComponent<MyBirdsActivator>();
  takeOff->minMaxBirdsCount = {2, 4};
  takeOff->timeBetweenActivation = {0.15f, 0.4f};
  for (int i = 0; i < 6; ++i) {
    GameObject* bird = prop_kit::Empty("Bird" + std::to_string(i), &flock->transform(),
                                       Vec3(0.6f * (i % 3), 1.2f + 0.3f * (i % 2), 0.7f * (i / 3)));
    prop_kit::Part(PrimitiveType::Sphere, "Body", Color(0.2f, 0.2f, 0.24f), &bird->transform(),
                   Vec3(0), Vec3(0.28f, 0.2f, 0.2f));
    prop_kit::Part(PrimitiveType::Box, "Wings", Color(0.15f, 0.15f, 0.18f), &bird->transform(),
                   Vec3(0, 0.05f, 0), Vec3(0.12f, 0.03f, 0.6f));
    auto* fly = bird->AddComponent<Movement>();
    fly->movementVector = Vec3(2.5f + 0.4f * i, 2.2f, (i % 2 ? 1.0f : -1.0f) * 0.8f);
    if (i == 0) bird->AddComponent<LookMePlayer>();  // the runner may glance at it taking off
    bird->SetActive(false);
    takeOff->birds.push_back(bird);
  }
}

// Rocks of three shapes: one shows, placed and sized anew at every showing.
void Rocks(GameObject& room, float z) {
  GameObject* rocks = prop_kit::Empty("Rocks", &room.transform(), Vec3(5, 0, z));
  auto* pick = rocks->AddComponent<MyRandomEnabeler>();
  const Color stone(0.52f, 0.5f, 0.47f);
  pick->objects = {
      prop_kit::Part(PrimitiveType::Sphere, "Boulder", stone, &rocks->transform(), Vec3(0),
                     Vec3(1.4f, 0.9f, 1.2f)),
      prop_kit::Part(PrimitiveType::Box, "Slab", prop_kit::Shade(stone, -0.15f),
                     &rocks->transform(), Vec3(0), Vec3(1.6f, 0.5f, 1.0f), Vec3(0, 25, 8)),
      prop_kit::Part(PrimitiveType::Cone, "Spire", prop_kit::Shade(stone, 0.1f),
                     &rocks->transform(), Vec3(0), Vec3(0.8f, 1.8f, 0.8f))};
  pick->usePositionOffset = true;
  pick->array_posOffsetsX = {-3, 0, 4, 8};
  pick->array_posOffsetsY = {0};
  pick->array_posOffsetsZ = {-0.8f, 0, 0.8f};
  pick->useScaleOffset = true;
  pick->array_scaleOffsets = {0.7f, 1.0f, 1.3f};
  rocks->AddComponent<MyRandomRotator>()->objToRotate = rocks;
}

// The faces of the roadside signs, painted once: a dinosaur crossing, an arrow along the run
// and warning stripes.
const std::vector<std::shared_ptr<engine::Texture>>& SignFaces() {
  static const std::vector<std::shared_ptr<engine::Texture>> faces = [] {
    constexpr int kSize = 32;
    const Color yellow(0.98f, 0.8f, 0.15f), black(0.08f, 0.08f, 0.08f), white(0.95f, 0.95f, 0.92f),
        red(0.85f, 0.15f, 0.12f);
    auto face = [&](auto paint) {
      auto t = std::make_shared<engine::Texture>(kSize, kSize);
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
          const bool rim = x < 2 || y < 2 || x >= kSize - 2 || y >= kSize - 2;
          t->SetPixel(x, y, rim ? black : paint(x, y));
        }
      t->Apply();
      return t;
    };
    auto in = [](float x, float y, float cx, float cy, float rx, float ry) {
      const float dx = (x - cx) / rx, dy = (y - cy) / ry;
      return dx * dx + dy * dy <= 1;
    };
    // Row 0 is the bottom of the face.
    auto crossing = face([&](int x, int y) {
      const bool body = in(x, y, 14, 12, 7, 4.5f), neck = x >= 18 && x <= 21 && y >= 13 && y <= 23,
                 head = in(x, y, 22, 24, 3.5f, 2.2f), tail = y >= 10 && y <= 12 && x >= 3 && x < 8,
                 legs = (x == 10 || x == 11 || x == 17 || x == 18) && y >= 5 && y < 9;
      return body || neck || head || tail || legs ? black : yellow;
    });
    auto arrow = face([&](int x, int y) {
      const bool shaft = x >= 6 && x < 19 && y >= 13 && y < 19;
      const bool tip = x >= 19 && x < 27 && std::abs(y - 15.5f) < (27 - x) * 1.1f;
      return shaft || tip ? red : white;
    });
    auto stripes = face([&](int x, int y) { return ((x + y) / 5) % 2 ? black : yellow; });
    return std::vector<std::shared_ptr<engine::Texture>>{crossing, arrow, stripes};
  }();
  return faces;
}

// A sign at the verge, facing the run, painted anew at every showing.
void Sign(GameObject& room, float x, float z) {
  GameObject* sign = prop_kit::Empty("Sign", &room.transform(), Vec3(x, 0, z));
  prop_kit::Part(PrimitiveType::Box, "Post", Color(0.4f, 0.3f, 0.2f), &sign->transform(),
                 Vec3(0, 0.8f, 0), Vec3(0.12f, 1.6f, 0.12f));
  GameObject* board = prop_kit::Part(PrimitiveType::Box, "Board", Color::White(),
                                     &sign->transform(), Vec3(-0.08f, 1.9f, 0), Vec3(0.05f, 1, 1));
  auto* paint = board->AddComponent<MyTextureChanger>();
  paint->myRenderer = board->GetComponent<engine::BaseRenderer>();
  paint->myTextureID = "_MainTexture";
  paint->array_texturesToSwap = SignFaces();
}

// A hay bale of the fields: round, square or a long roll, a new shape at every showing.
GameObject* HayBale(GameObject& room, float x, float z) {
  GameObject* bale =
      prop_kit::Part(PrimitiveType::Cylinder, "HayBale", Color(0.86f, 0.72f, 0.38f),
                     &room.transform(), Vec3(x, 0.6f, z), Vec3(1.2f, 0.5f, 1.2f), Vec3(90, 0, 0));
  auto* shape = bale->AddComponent<MyMeshChanger>();
  shape->myMeshFilter = bale->GetComponent<engine::MeshRenderer>();
  shape->array_meshesToSwap = {engine::PrimitiveMesh(PrimitiveType::Cylinder),
                               engine::PrimitiveMesh(PrimitiveType::Box),
                               engine::PrimitiveMesh(PrimitiveType::Capsule)};
  return bale;
}

// A wind pump far out on the field, its wheel turning.
GameObject* WindPump(GameObject& room, float x, float z) {
  const Color steel(0.55f, 0.56f, 0.6f), vane(0.85f, 0.83f, 0.78f);
  GameObject* pump = prop_kit::Empty("WindPump", &room.transform(), Vec3(x, 0, z));
  prop_kit::Part(PrimitiveType::Box, "Tower", steel, &pump->transform(), Vec3(0, 3, 0),
                 Vec3(0.25f, 6, 0.25f));
  GameObject* wheel = prop_kit::Empty("Wheel", &pump->transform(), Vec3(-0.3f, 6, 0));
  // Turns about the axis that points along the run, so its face is seen from the track.
  wheel->AddComponent<MyRotate>()->xAngleSpeed = 2.5f;
  for (int i = 0; i < 4; ++i)
    prop_kit::Part(PrimitiveType::Box, "Vanes", vane, &wheel->transform(), Vec3(0),
                   Vec3(0.06f, 2.6f, 0.3f), Vec3(45.0f * i, 0, 0));
  prop_kit::Part(PrimitiveType::Box, "Tail", steel, &pump->transform(), Vec3(0.7f, 6, 0),
                 Vec3(1.2f, 0.4f, 0.04f));
  return pump;
}

// A wooden picket on clear: the fence's sprite.
std::shared_ptr<engine::Texture> PicketSprite() {
  static const std::shared_ptr<engine::Texture> picket = [] {
    constexpr int kW = 16, kH = 32;
    auto t = std::make_shared<engine::Texture>(kW, kH);
    const Color wood(0.72f, 0.55f, 0.36f), grain(0.62f, 0.46f, 0.3f), clear(0, 0, 0, 0);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // A post with a pointed top (row 0 is the bottom), and two rails across.
        const int half = std::abs(2 * x + 1 - kW);
        const bool post = half < 9 && y < kH - 1 - half / 2;
        const bool rail = (y >= 9 && y < 12) || (y >= 21 && y < 24);
        t->SetPixel(x, y, post ? (x % 5 == 2 ? grain : wood) : rail ? grain : clear);
      }
    t->wrap = engine::Texture::Wrap::Clamp;
    t->Apply();
    return t;
  }();
  return picket;
}

// Fences either side of a zone's start gate, tinted by the zone's usual time of day.
void ZoneFence(GameObject& room, const std::string& zoneId) {
  GameObject* fence = prop_kit::Empty("ZoneFence", &room.transform(), Vec3(17, 0, 0));
  auto* tint = fence->AddComponent<MyTintFence>();
  for (float side : {-1.0f, 1.0f})
    for (int i = 0; i < 3; ++i) {
      GameObject* picket =
          prop_kit::Empty("Picket", &fence->transform(), Vec3(0, 0.6f, side * (3.8f + 0.55f * i)));
      picket->transform().SetLocalEulerAngles(Vec3(0, 90, 0));  // faces the run
      auto* sprite = picket->AddComponent<engine::SpriteRenderer>();
      sprite->SetSprite(PicketSprite());
      sprite->size = {0.6f, 1.2f};
      tint->array_renderers.push_back(sprite);
    }
  tint->TintFence(zoneId);
}

// The zone of a normal room from its name ("Room_<zone>[_<variation>]_<role>").
std::string ZoneOfRoom(const std::string& name) {
  const std::string prefix = "Room_";
  if (name.rfind(prefix, 0) != 0) return {};
  const size_t end = name.find('_', prefix.size());
  return end == std::string::npos ? std::string()
                                  : "qz1_" + name.substr(prefix.size(), end - prefix.size());
}

}  // namespace

void DressRoom(GameObject& room, const std::string& levelType, bool middle) {
  if (levelType != "normal") return;
  const std::string& name = room.name();
  if (name.size() > 6 && name.compare(name.size() - 6, 6, "_Start") == 0)
    ZoneFence(room, ZoneOfRoom(name));
  if (!middle) return;
  // One herd per room, grazing on the side the room's name picks, clear of the lanes.
  const bool right = room.name().size() % 2 == 1;
  GameObject* spot = GameObject::Create("BgHerd", &room.transform());
  spot->transform().SetLocalPosition(Vec3(6, 0, right ? 15.0f : -16.0f));
  auto* spawner = spot->AddComponent<engine::Spawner>();
  spawner->pool = "PoolBgHerds";
  spawner->spawnAsChild = true;
  for (int k = 0; k < backdrop_models::kBgHerdKinds; ++k)
    spawner->AddTemplate(backdrop_models::BgHerdPrefab(k));
  spot->AddComponent<BgDinoEnabler>()->bgDinoSpawner = spawner;
  Flock(room, right ? -9.5f : 9.5f);
  Rocks(room, right ? 9.0f : -9.0f);
  Sign(room, 2, right ? -7.0f : 7.0f);
  // The far field's props show from the middle quality level up.
  auto* fields = room.AddComponent<MyQualityScenery>();
  fields->objects = {HayBale(room, 15, right ? -10.5f : 10.5f),
                     WindPump(room, 12, right ? 21.0f : -21.0f)};
}
