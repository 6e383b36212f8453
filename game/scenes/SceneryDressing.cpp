#include "game/scenes/SceneryDressing.h"

#include "engine/core/GameObject.h"
#include "engine/pools/Spawner.h"
#include "game/content/BackdropModels.h"
#include "game/world/Backgrounds.h"

void DressRoom(engine::GameObject& room, const std::string& levelType, bool middle) {
  if (!middle || levelType != "normal") return;
  // One herd per room, grazing on the side the room's name picks, clear of the lanes.
  const bool right = room.name().size() % 2 == 1;
  engine::GameObject* spot = engine::GameObject::Create("BgHerd", &room.transform());
  spot->transform().SetLocalPosition(engine::Vec3(6, 0, right ? 15.0f : -16.0f));
  auto* spawner = spot->AddComponent<engine::Spawner>();
  spawner->pool = "PoolBgHerds";
  spawner->spawnAsChild = true;
  for (int k = 0; k < backdrop_models::kBgHerdKinds; ++k)
    spawner->AddTemplate(backdrop_models::BgHerdPrefab(k));
  spot->AddComponent<BgDinoEnabler>()->bgDinoSpawner = spawner;
}
