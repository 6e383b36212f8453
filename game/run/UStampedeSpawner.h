#pragma once
// The stampede herd's spawner. While its spawn loop runs it places one spawn at a time, every
// few seconds of game time, from the pool "PoolStampedeObstacles" into three lanes: the
// default dinosaur, a special one of an owned zone, or an ambar, alone or with a second
// dinosaur and a coin in the other lanes. A difficulty level 0..2 picks the row of spawn
// timing and herd speed. The spawned herd moves by itself (UStampedeComponent).
//
// The loop is a chain of delayed calls by name ("SpawnGo", game time): pausing the game holds
// it, cancelling the calls or switching the spawner off ends it. Once the level has finished
// spawning (StopStampedeEnemies) only a new switch-on arms it again, so a revive after the end
// of the level spawns no new herd.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/run/StampedeSO.h"

namespace engine {
class Image;
class Pool;
}  // namespace engine
class RandomIntPicker;
namespace u_gameplay_level_generation {
class UGameplayLevelGenerator;
}
namespace u_ui_ingame {
class UUiInGame;
}

namespace u_stampede_spawner {

inline constexpr const char* kPoolStampedeObstacles = "PoolStampedeObstacles";

/// One row of the stampede difficulty table.
struct DificultyStruct {
  float spawnTimeMin = 1;         ///< Seconds.
  float spawnTimeMax = 2;         ///< Seconds.
  float stampedeDinosSpeed = 10;  ///< World units per second along +X.
};

class UStampedeSpawner : public engine::Component {
 public:
  // ---- Difficulty --------------------------------------------------------------------------
  int stampedeDificultyLevel = 0;  ///< 0 easy, 1 normal, 2 hard; clamped when applied.
  std::array<DificultyStruct, 3> array_dificultyLevels{};

  // ---- What spawns -------------------------------------------------------------------------
  std::vector<const StampedeSO*> array_dinosGalliType;            ///< Element 0: the default one.
  std::vector<const StampedeSO*> array_specialDinosUnlockedSo;    ///< Always offered.
  std::array<const StampedeSO*, 3> array_specialDinosLockedSo{};  ///< Offered with their zone.
  std::array<std::string, 3> array_qz1_specialDinosZones;  ///< zoneID of each locked special.
  std::vector<const StampedeSO*> array_ambarsGo;
  std::vector<const StampedeSO*> array_coinsGo;  ///< Element 0: the coin.
  std::vector<const StampedeSO*> list_specialsToUse;

  // ---- Lanes -------------------------------------------------------------------------------
  std::array<engine::Vec3, 3> array_linesRefNormal{};  ///< Spawn positions of lanes 0, 1, 2.
  std::vector<engine::Vec3> array_linesRefDouble;      ///< Positions that straddle two lanes.
  std::vector<engine::Vec3> auto_disponibleLines;      ///< Free lanes of the spawn in progress.

  // ---- State -------------------------------------------------------------------------------
  float stampedeSpeed = 10;  ///< Herd speed of the current row; movers read it at spawn.
  engine::Ref<u_gameplay_level_generation::UGameplayLevelGenerator> stampedeLevelGenRef;
  engine::Pool* auto_pool = nullptr;
  engine::Vec2 auto_stampedeWaitTime{1, 2};
  int dinosCooldown = 3, ambarsCooldown = 5;
  int auto_currentDinosCooldown = 0, auto_currentAmbarsCooldown = 0;
  int auto_spawnedCounter = 0;
  bool auto_isSpawningFinished = false;  ///< The level stopped spawning; cleared at switch-on.

  // ---- Danger icons ------------------------------------------------------------------------
  std::vector<engine::Image*> array_iconsUiLvl_1, array_iconsUiLvl_2, array_iconsUiLvl_3;
  engine::Vec4 iconColorDisabled{0.3f, 0.3f, 0.3f, 0.6f};
  int auto_disabledIconsCounter = 0;

  // ---- Links -------------------------------------------------------------------------------
  engine::Ref<RandomIntPicker> randomIntPickerLanes, randomIntPickerSpecialDinos;
  engine::Ref<u_ui_ingame::UUiInGame> uiGamePlayeRef;
  const StampedeSO* auto_stampedeSoToSpawn = nullptr;
  int auto_randomIntNoRepeat = 0;
  engine::GameObject* auto_spawnedGo = nullptr;
  /// Fires when the loop is armed (the scene spends the danger icons over the level from it).
  engine::Event<> onSpawningStarted;

  // ---- Operations --------------------------------------------------------------------------
  /// Clamps or forces the difficulty and applies its row (timing, speed, display colour).
  void SetStampedeDificulty();
  /// Arms the spawn loop after a random wait of the current row (game time); does nothing
  /// once the level has finished spawning.
  void StartStampedeEnemies();
  /// One spawn; arms the next.
  void SpawnGo();
  /// Ends the loop for a pause (a death): a later StartStampedeEnemies resumes it.
  void PauseStampede() { CancelCalls(); }
  void UnPauseStampede() { StartStampedeEnemies(); }
  /// Ends the loop for the rest of the level.
  void StopStampedeEnemies();
  /// Spends the next danger icon of the current difficulty's row (none left: nothing).
  void DisableStampedeUiIcon();

  void SpawnMultipleObstaclesHelper(bool spawnSecondDino, bool forceSecondDino, bool spawnCoins);
  void SetAndSpawnObstacle(const engine::Vec3& zPosToSet, bool isLineChanger);
  void SetAndSpawnItem(const engine::Vec3& zPosToSet);

  void OnWake() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override { CancelCalls(); }

 private:
  const StampedeSO* TakeSpawn();
  void ArmNext();
  std::vector<engine::Image*>* IconRow();
};

}  // namespace u_stampede_spawner
