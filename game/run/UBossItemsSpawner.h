#pragma once
// The boss level's items: a second pooling spawner that keeps sending normal items down the
// track, and now and then a special one (a danger that blocks the centre and one side). The
// run display's danger icons (left, centre, right) show where a special item comes, for a
// couple of real seconds after it is spawned. At least five normal items come between two
// special ones. The counter carries over between the boss levels of a scene.
//
// The cycle holds while the boss rooms stand still (the runner is down) and goes on when they
// scroll again, so items never pile up at the spawn point behind a revive offer. Switching the
// spawner off with the level hides the icons too.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class Spawner;
}
namespace u_gameplay_level_generation {
class UGameplayLevelGenerator;
}

namespace u_boss_items_spawner {

class UBossItemsSpawner : public engine::Component {
 public:
  std::vector<const engine::Prefab*> array_normalItems;
  std::vector<const engine::Prefab*> array_specialItems;  ///< Named with "Left" or "Right".
  engine::Ref<engine::Spawner> spawnerItems;
  bool auto_isNextSpecial = false;
  int auto_specialCounter = 0;  ///< Never reset.
  engine::Ref<engine::GameObject> auto_spawnedGo;
  std::array<engine::Ref<engine::GameObject>, 3> array_dangerIcons{};  ///< Left, centre, right.
  float dangerIconsDelay = 2;                                          ///< Real seconds.
  /// The boss rooms: the cycle holds while they stand still.
  engine::Ref<u_gameplay_level_generation::UGameplayLevelGenerator> bossLevelGenRef;
  int auto_specialsSpawned = 0;   ///< For the state dump.
  int auto_sinceLastSpecial = 0;  ///< Normal items since the last special one (state dump).

  /// Bound in the scene at the boss's entry: the normal items in the spawner, and it plays.
  void StartItemSpawner();
  /// The spawner's spawn event.
  void OnSpawnerSpawn(engine::GameObject* spawned);
  void SetNormalItems();
  void SetSpecialItems();
  void ShowDangerIcons();
  void DisableDangerIcons();

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  engine::Routine HideIconsLater();
  void SetItems(bool special);
  const engine::Spawner* filledSpawner_ = nullptr;  // holds both sets of items
  engine::ListenerToken spawnToken_{};
  bool started_ = false;  // StartItemSpawner ran since the switch-on
};

}  // namespace u_boss_items_spawner
