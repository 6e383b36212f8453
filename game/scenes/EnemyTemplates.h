#pragma once
// The run's enemies for the gameplay scene: the stampede spawner with its herd templates
// (pool "PoolStampedeObstacles"), the baton guard that the normal rooms' spawn points draw,
// and the danger icons and reward effect of the run display. Templates and data assets are
// built once per process and live until it ends.

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace u_gameplay_manager {
class UGameplayManager;
}
namespace u_stampede_spawner {
class UStampedeSpawner;
}
namespace u_boss_spawner {
class UBossSpawner;
}

namespace enemy_templates {

/// The baton guard of the normal rooms (spawned as a child of a room's spawn point).
const engine::Prefab* BatonGuard();

/// Builds the stampede spawner (switched off) under `parent`, with its herd, lanes and rows.
u_stampede_spawner::UStampedeSpawner* BuildStampedeSpawner(engine::Transform* parent);

/// Builds the boss spawner (switched off) under `parent`: the zones' boss models behind the
/// runner, the lane obstacles, guards and workers of pool "PoolBossItems", the rows; binds
/// the director's boss intro to the spawn loop.
u_boss_spawner::UBossSpawner* BuildBossSpawner(u_gameplay_manager::UGameplayManager& d,
                                               engine::Transform* parent);

/// Builds the menu's crane with two workers hanging from it by one hand (they sway), standing
/// at `at` turned by `yaw` degrees; returns the crane.
engine::GameObject* BuildMenuHangingWorkers(const engine::Vec3& at, float yaw);

/// Adds the stampede's danger icons and the guards' reward effect to the run display and
/// wires them, the bonus texts and the reward attractor to the director; adds the boss's life
/// bar.
void BuildEnemyDisplay(u_gameplay_manager::UGameplayManager& d, engine::GameObject& canvasGameplay,
                       engine::GameObject& camera);

}  // namespace enemy_templates
