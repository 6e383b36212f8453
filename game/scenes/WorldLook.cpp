/*
 * Assembles the sky, sunlight, ambience and world bend of a scene under a single root object and
 * returns pointers to the main parts. The look component is created first, and the parts it
 * controls are then handed to it. The returned pointers own nothing and hold only as long as the
 * root's objects live. KeepSkyBodiesClearOfTheRunDisplay is a separate step for a look that is
 * already built.
 */
#include "game/scenes/WorldLook.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/CurvedWorldController.h"
#include "engine/render/Light.h"
#include "game/content/SkyModels.h"
#include "game/world/LookCompanions.h"
#include "game/world/MyCurvedWorldHelper.h"
#include "game/world/QualityScenery.h"
#include "game/world/myEnvironmentColors.h"

WorldLook BuildWorldLook() {
  using engine::GameObject;
  WorldLook w;
  w.root = GameObject::Create("EnvironmentColors");
  w.look = w.root->AddComponent<myEnvironmentColors>();

  GameObject* sunlight = GameObject::Create("Directional Light", &w.root->transform());
  sunlight->transform().SetEulerAngles(engine::Vec3(50, 60, 0));
  sunlight->AddComponent<engine::Light>();

  const sky_models::Sky sky = sky_models::BuildSky(&w.root->transform());
  w.look->cloudsGo = sky.clouds;
  // The clouds are costly scenery: from the middle quality level up.
  w.root->AddComponent<MyQualityScenery>()->objects = {sky.clouds};
  w.look->bgSun = sky.sun;
  w.look->bgMoon = sky.moon;

  // The scene's fog panel: the look presets carry the fog that is drawn.
  auto* fogPanel = w.root->AddComponent<MyFogController>();
  fogPanel->fogColor = engine::Color(0.72f, 0.82f, 0.92f);
  fogPanel->fogDistanceStart = 40;
  fogPanel->fogDistanceFallOff = 160;

  GameObject* ambience = GameObject::Create("Ambience", &w.root->transform());
  // No clip is set here; the look component receives the source below through asAmbient.
  w.ambience = ambience->AddComponent<engine::AudioSource>();
  w.ambience->loop = true;
  w.ambience->volume = 0.6f;
  w.ambience->group = engine::AudioGroup::Effects;
  w.look->asAmbient = w.ambience;

  GameObject* curved = GameObject::Create("CurvedWorld", &w.root->transform());
  w.controller = curved->AddComponent<engine::CurvedWorldController>();
  w.curved = curved->AddComponent<MyCurvedWorldHelper>();
  w.curved->cwController = w.controller;
  curved->AddComponent<MyCurvedController>();
  // The preset comes last, once the helper has its controller.
  w.curved->SetCurvedNormal();
  return w;
}

// Adds a placement component to each body, so one call per look is enough.
void KeepSkyBodiesClearOfTheRunDisplay(const WorldLook& look) {
  // Moon first, then sun. In portrait they stand mirrored about the middle, at x = 0.22 and 0.78,
  // and lower than in landscape.
  const struct {
    engine::GameObject* body;
    engine::Vec2 landscape, portrait;
  } bodies[] = {{look.look->bgMoon.get(), {0.275f, 0.91f}, {0.22f, 0.8f}},
                {look.look->bgSun.get(), {0.735f, 0.9f}, {0.78f, 0.8f}}};
  for (const auto& b : bodies) {
    if (!b.body) continue;
    auto* place = b.body->AddComponent<SkyBodyPlacement>();
    place->landscapeViewport = b.landscape;
    place->portraitViewport = b.portrait;
    place->distance = 200;  // before the clouds, so none hides it
  }
}
