#include "game/scenes/SceneryDressing.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/pools/Spawner.h"
#include "game/content/BackdropModels.h"
#include "game/content/PropKit.h"
#include "game/world/Backgrounds.h"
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

}  // namespace

void DressRoom(GameObject& room, const std::string& levelType, bool middle) {
  if (!middle || levelType != "normal") return;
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
}
