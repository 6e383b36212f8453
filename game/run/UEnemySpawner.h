#pragma once
// Decides what each spawn point of a normal room gets: a normal obstacle, or now and then a
// dinosaur, a coin row or an ambar obstacle, by fixed odds with a warm-up and cooldowns counted
// in picks. Also applies the normal difficulty row, which sets the chain's scroll speed.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/run/LevelsSO.h"
#include "game/run/ObstaclesStruct.h"

class MyLevelsChecker;
class RandomIntPicker;
namespace u_gameplay_level_generation {
class UGameplayLevelGenerator;
}

namespace u_enemy_spawner {

class UEnemySpawner : public engine::Component {
 public:
  // ---- Difficulty -------------------------------------------------------------------------
  int normalDificultyLevel = 0;  ///< Clamped to 0..2 when applied.
  std::array<NormalDificultyStruct, 3> dificultyLevels{};
  const LevelsSO* auto_currentLevelSo = nullptr;  ///< The zone chosen for the level.

  // ---- Obstacle sets (scene) --------------------------------------------------------------
  ObstaclesStruct array_qz1ValleyGo_Var1, array_qz1ValleyGo_Var2, array_qz1ValleyGo_Var3,
      array_qz1ValleyGo_Var4;  ///< Valley variations "para", "galli", "trike", "brachi".
  ObstaclesStruct array_qz1BrachiGo, array_qz1DiloGo, array_qz1VeloGo, array_qz1RexGo;
  ObstaclesStruct auto_selectedArray;                 ///< The set in use this level.
  std::vector<const engine::Prefab*> array_coinsGo;   ///< Coin rows, shared by every zone.
  std::vector<const engine::Prefab*> array_ambarsGo;  ///< Not read.

  // ---- Counters (in picks) ----------------------------------------------------------------
  int dinoCooldown = 5, coinsCooldown = 5, ambarsCooldown = 5;
  int auto_currentDinoCooldown = 0, auto_currentCoinsCooldown = 0, auto_currentAmbarsCooldown = 0;
  int nullCooldown = 5, auto_currentNullCooldown = 0;  ///< Not used by any pick.
  int StartRoomToNoSpawn = 3;      ///< Spawn points after a reset that stay empty.
  int auto_startRoomsCounter = 3;  ///< Picks since the last reset.

  // ---- Pickers and links ------------------------------------------------------------------
  engine::Ref<RandomIntPicker> randomizerNormal;  ///< Made on wake when missing.
  engine::Ref<RandomIntPicker> randomizerDinos;   ///< Made on wake when missing.
  const engine::Prefab* auto_selectedObjectToSpawn = nullptr;
  bool auto_getNormalOne = false;
  engine::Ref<MyLevelsChecker> normalLevelChecker;
  engine::Ref<u_gameplay_level_generation::UGameplayLevelGenerator> normalLevelGenRef;
  /// Fires with the applied level; stands for the run display link (gampleyUiRef): the scene
  /// binds it to the display's SetDificultyColor.
  engine::Event<int> onSetDificultyColor;

  // ---- Operations -------------------------------------------------------------------------
  /// Resets the counters and takes the obstacle set of the chosen zone (or valley variation).
  void EnableNormalSpawner();
  /// Draws the template for one spawn point (none when the set is empty); advances counters.
  const engine::Prefab* GetObjectToSpawn();
  /// Applies the difficulty level (or the forced one) and its scroll speed.
  void SetNormalDificulty();
  /// Leaves the next StartRoomToNoSpawn spawn points empty.
  void StopSpawnObstacles() { auto_startRoomsCounter = 0; }

  // ---- Hooks ------------------------------------------------------------------------------
  void OnWake() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override { auto_startRoomsCounter = 0; }

 private:
  const engine::Prefab* PickNormal();
  static const engine::Prefab* At(const std::vector<const engine::Prefab*>& list, int index);
};

}  // namespace u_enemy_spawner
