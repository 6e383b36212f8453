#pragma once
// The world's templates for the gameplay scene: the rooms of the normal levels of the five
// zones (and of the valley's variations), of the stampede and of the boss level, the obstacles,
// coin rows and pickups the normal spawn points draw from, the corridor's decor, the
// mini-bosses and the level-choice rig that ties them together.
//
// The templates and level assets are built once per process and live until it ends. Room and
// obstacle templates are spawned from the pools named below.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "game/content/RoomModels.h"
#include "game/run/LevelsSO.h"
#include "game/run/ObstaclesStruct.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class MyLevelsChecker;
namespace u_enemy_spawner {
class UEnemySpawner;
}
namespace u_gameplay_level_generation {
class UGameplayLevelGenerator;
}

namespace level_templates {

inline constexpr const char* kPoolNormalRooms = "PoolNormalRooms";
inline constexpr const char* kPoolStampedeRooms = "PoolStampedeRooms";
inline constexpr const char* kPoolBossRooms = "PoolBossRooms";
inline constexpr const char* kPoolNormalObstacles = "PoolNormalObstacles";

/// Where chains start and rooms recycle (world X); the runner stands at X = -5.
inline constexpr float kRoomSpawnX = -25;
inline constexpr float kRoomDestroyX = -45;

/// Tuning read from data/levels.json (these defaults when the file is missing or bad).
struct LevelTuning {
  std::array<NormalDificultyStruct, 3> normalDifficulty{
      NormalDificultyStruct{9}, NormalDificultyStruct{10.5f}, NormalDificultyStruct{12}};
  int dinoCooldown = 5, coinsCooldown = 5, ambarsCooldown = 5, startRoomToNoSpawn = 3;
  float stampedeScrollSpeed = 10, bossScrollSpeed = 8;
};

struct WorldTemplates {
  std::array<const LevelsSO*, 5> normalZones{};  ///< Valley, brachi, dilo, velo, rex.
  std::vector<const LevelsSO*> valleyPath;       ///< The valley's variations.
  const LevelsSO* stampedeLevel = nullptr;
  const LevelsSO* bossLevel = nullptr;
  std::array<ObstaclesStruct, 4> valleyVarSets;  ///< "para", "galli", "trike", "brachi".
  ObstaclesStruct brachiSet, diloSet, veloSet, rexSet;
  std::vector<const engine::Prefab*> coinRows;
  const engine::Prefab* coin = nullptr;   ///< One coin (pool it where it is used).
  const engine::Prefab* ambar = nullptr;  ///< One ambar.
  LevelTuning tuning;
};

/// Called on the trigger object of every end room as it is built, with the level type
/// ("normal", "stampede", "boss"): the scene adds the segment-end component there.
using EndTriggerHook = std::function<void(engine::GameObject& trigger, const std::string& type)>;
void SetEndTriggerHook(EndTriggerHook hook);
/// Dresses every room with scenery as it is built (level type, and true for a middle room).
using RoomDressingHook =
    std::function<void(engine::GameObject& room, const std::string& type, bool middle)>;
void SetRoomDressingHook(RoomDressingHook hook);

/// Returns the world's templates, built on the first call.
const WorldTemplates& BuildWorldTemplates();

/// Reads and checks a levels.json (every member present, speeds above 0 and at most 100 m/s,
/// cooldowns and empty start rooms 0 to 1000); on failure returns "<file>: <field>: <what>"
/// and leaves `out` alone. The start-up data check runs it on data/levels.json.
std::string ReadLevelTuning(const std::string& path, LevelTuning& out);
/// Reads data/levels.json; a missing or bad file is logged and the defaults stay.
LevelTuning LoadLevelTuning(const std::string& path);

/// Gives the normal spawner its obstacle sets, coin rows, difficulty rows and cooldowns.
void ApplyToNormalSpawner(u_enemy_spawner::UEnemySpawner& spawner, const WorldTemplates& world);
/// Gives the level checker its five zones and the valley path.
void ApplyToLevelsChecker(MyLevelsChecker& checker, const WorldTemplates& world);

/// Builds the corridor segment's decor and exit trigger under `root` (see room_models).
room_models::CorridorDecor BuildCorridorSegment(engine::GameObject& root);

/// The objects of the level rig, all under one parent.
struct WorldRig {
  u_gameplay_level_generation::UGameplayLevelGenerator* normalGen = nullptr;
  u_gameplay_level_generation::UGameplayLevelGenerator* stampedeGen = nullptr;
  u_gameplay_level_generation::UGameplayLevelGenerator* bossGen = nullptr;
  u_enemy_spawner::UEnemySpawner* normalSpawner = nullptr;
  MyLevelsChecker* levelsChecker = nullptr;
  engine::GameObject* miniVeloBossGo = nullptr;  ///< Holds the raptors (built empty).
  engine::GameObject* miniRexBossGo = nullptr;   ///< Holds the rex (built empty).
};

/// Builds the three room generators (switched off; the stampede and boss ones start on being
/// switched on), the normal spawner (switched off; registered as the game manager's
/// auto_normalSpawnerGO), the level checker and the mini-boss figures, wired to each other.
WorldRig BuildWorldRig(engine::Transform* parent);

}  // namespace level_templates
