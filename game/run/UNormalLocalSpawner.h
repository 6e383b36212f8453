#pragma once
// A spawn point inside a normal room: when its room comes from the pool it asks the normal
// spawner for a template and spawns it there, riding with the room.

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/pools/Pools.h"

namespace engine {
class Spawner;
}
namespace u_enemy_spawner {
class UEnemySpawner;
}

namespace u_normal_local_spawner {

class UNormalLocalSpawner : public engine::Component, public engine::IPoolable {
 public:
  engine::Ref<engine::Spawner> normalSpawner;  ///< The pool spawner at this point.
  engine::Ref<u_enemy_spawner::UEnemySpawner> auto_normalSpawnerRef;
  const engine::Prefab* auto_objectToSpawn = nullptr;
  bool auto_isSpawned = false;  ///< Spawned since the room last came from the pool.

  /// Pool notices of the room.
  void OnSpawned() override { OnSpawn(); }
  void OnDespawned() override { OnDespawn(); }
  /// Asks for a pick (always) and spawns it unless the point must stay empty.
  void OnSpawn();
  void OnDespawn() { auto_isSpawned = false; }
};

}  // namespace u_normal_local_spawner
