#pragma once
// The boss level's spawner. The run's stand-in until the boss level is built: it keeps the
// boss difficulty and the boss's paused flag; no boss chases and nothing is spawned.

#include "engine/core/Component.h"

namespace u_boss_spawner {

class UBossSpawner : public engine::Component {
 public:
  int bossDificultyLevel = 0;  ///< 0 easy, 1 normal, 2 hard; clamped when applied.
  bool auto_isPaused = false;
  bool auto_isStopped = false;

  /// Clamps the difficulty to 0..2 and applies its row.
  void SetBossDificulty();
  /// Ends the boss's chase (the boss level's end-room trigger).
  void StopBossSpawner() { auto_isStopped = true; }
  void StopSpawnBossObstacles() {}
  void PauseBoss() { auto_isPaused = true; }
  void UnPauseBoss() { auto_isPaused = false; }
  void RestartBoss() {}
};

}  // namespace u_boss_spawner
