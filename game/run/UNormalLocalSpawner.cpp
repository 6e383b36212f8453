/*
 * Fills a spawn point when its room comes from the pool, with the template the normal spawner
 * picks, at most once until the room is despawned.
 */
#include "game/run/UNormalLocalSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/pools/Spawner.h"
#include "game/foundation/GameManager.h"
#include "game/run/UEnemySpawner.h"
#include "game/run/UGameplayLevelGenerator.h"

namespace u_normal_local_spawner {

void UNormalLocalSpawner::OnSpawn() {
  if (!auto_normalSpawnerRef && GameManager::instance) {
    if (engine::GameObject* go = GameManager::instance->auto_normalSpawnerGO.get())
      auto_normalSpawnerRef = go->GetComponent<u_enemy_spawner::UEnemySpawner>();
  }
  u_enemy_spawner::UEnemySpawner* spawner = auto_normalSpawnerRef.get();
  if (!spawner) return;

  auto_objectToSpawn = spawner->GetObjectToSpawn();
  const auto* chain = spawner->normalLevelGenRef.get();
  // The start-room counter must exceed the limit: with a limit of 3, a count of 3 leaves the point
  // empty and 4 lets it spawn.
  if (!auto_objectToSpawn || (chain && chain->StopGeneration) ||
      spawner->auto_startRoomsCounter <= spawner->StartRoomToNoSpawn || auto_isSpawned)
    return;
  if (!normalSpawner) normalSpawner = GetComponent<engine::Spawner>();
  if (!normalSpawner) return;
  normalSpawner->Spawn(*auto_objectToSpawn);
  auto_isSpawned = true;
}

}  // namespace u_normal_local_spawner
