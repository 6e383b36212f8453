#pragma once
// The boss level: a large dinosaur chosen among the owned zones' bosses chases the runner while
// lane obstacles, ambars and coins come at it in three lanes. UBossSpawner keeps the boss
// difficulty and its row, runs the game-time spawn loop ("SpawnBossObstacle") through a
// pooling spawner, and keeps the boss's life bar of steps: when the bar is empty the level
// ends early. Once the level has finished spawning (an empty bar, StopBossSpawner or the
// director's FinishLevel) a revive neither re-arms the loop nor restarts the boss's run.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Spawner;
class Text;
class Tween;
}  // namespace engine
class MyBossHelper;
class RandomIntPicker;
namespace u_gameplay_level_generation {
class UGameplayLevelGenerator;
}
namespace u_ui_ingame {
class UUiInGame;
}

namespace u_boss_spawner {

struct BossDificultyStruct {
  float spawnTimeMin = 1.5f;  ///< Seconds.
  float spawnTimeMax = 2.5f;  ///< Seconds.
  float runningSpeed = 4;     ///< World units per second toward -X.
};

class UBossSpawner : public engine::Component {
 public:
  int bossDificultyLevel = 0;  ///< 0 easy, 1 normal, 2 hard; clamped when applied.
  std::array<BossDificultyStruct, 3> array_dificultyLevels{};
  std::vector<engine::GameObject*> array_dinosBosses;  ///< Each with a MyBossHelper.
  std::vector<std::string> array_dinosZonesSo;         ///< zoneID of boss i.
  std::vector<engine::GameObject*> auto_listAvailableBosses;
  engine::Ref<u_gameplay_level_generation::UGameplayLevelGenerator> bossLevelGenRef;
  engine::GameObject* bossFollowerRef = nullptr;
  engine::Text* textDinoBossName = nullptr;
  engine::GameObject* auto_selectedBossGo = nullptr;
  MyBossHelper* auto_bossHelperRef = nullptr;
  engine::Tween* tweenBossPassIntro = nullptr;
  engine::Tween* tweenBossIn = nullptr;
  engine::Tween* tweenBossOut = nullptr;
  engine::Tween* tweenExtra = nullptr;
  engine::Image* bossLifeFillbar = nullptr;
  float auto_lifeToRest = 0.2f;
  std::vector<float> array_dinosHitForce;  ///< Hit force of boss i.
  std::array<float, 3> array_linesRef{};   ///< World Z of lanes 0, 1, 2.
  std::vector<const engine::Prefab*> array_obstaclesToSpawnSmall, array_obstaclesToSpawnBig,
      array_ambarsToSpawn, array_coinsToSpawn;
  engine::Ref<RandomIntPicker> randomizerLanes;
  engine::GameObject* spawneGoRef = nullptr;
  engine::Spawner* spawnerBossObstacles = nullptr;
  float obstaclesRunningSpeed = 4;
  engine::Vec2 obstaclesWaitTime{1.5f, 2.5f};
  int bigObstaclesCooldown = 3, ambarsCooldown = 5;
  engine::Ref<u_ui_ingame::UUiInGame> gameplayUiRef;
  int auto_currentBigObstaclesCooldown = 0, auto_currentAmbarsCooldown = 0;
  const engine::Prefab* auto_selectedGoToSpawn = nullptr;
  int auto_selectedBossInt = 0;
  float auto_hitForceToUse = 0;
  int randomIntSpawner = 0;
  bool isDouble = false;
  std::vector<float> list_autoAvailableLines;
  int auto_randomInt = 0;
  bool auto_isSpawningFinished = false;  ///< Cleared at switch-on.
  int auto_spawnedCounter = 0;

  // ---- Bound in the scene: the level's intro and timeline ----------------------------------
  void StartBossPassIntro();
  void StartBoss();
  /// Arms the spawn loop (game time); does nothing once the level has finished spawning.
  void StartSpawnBossObstacles();
  void PlayBossRoar();
  void StopLookAt();
  void PlayExtraTween();
  void PlayBossExtraRun();
  /// Takes one step off the life bar; an empty bar stops the loop and asks for the end room.
  void RestBossLife();

  void SpawnBossObstacle();
  void StopSpawnBossObstacles();
  void PauseBoss();
  /// Resumes the boss's run and the loop, only while the level still spawns.
  void UnPauseBoss();
  void RestartBoss();
  /// The end room's boss trigger: the boss gives up the chase, roars and leaves.
  void StopBossSpawner();
  void SetBossDificulty();

  void OnWake() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override { CancelCalls(); }

 private:
  void ChooseBoss();
  void SpawnAt(const engine::Prefab* prefab, float laneZ);
  const engine::Prefab* Any(const std::vector<const engine::Prefab*>& list) const;
};

}  // namespace u_boss_spawner
