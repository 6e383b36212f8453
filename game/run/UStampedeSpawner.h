#pragma once
// The stampede herd's spawner. The run's stand-in until the stampede level is built: it keeps
// the stampede difficulty that the run director raises and lowers, and spawns no herd.

#include "engine/core/Component.h"

namespace u_stampede_spawner {

class UStampedeSpawner : public engine::Component {
 public:
  int stampedeDificultyLevel = 0;  ///< 0 easy, 1 normal, 2 hard; clamped when applied.
  int auto_wavesStarted = 0;

  /// Clamps the difficulty to 0..2 and applies its row.
  void SetStampedeDificulty();
  /// Starts the herd's spawn loop (a revive calls it again).
  void StartStampedeEnemies() { ++auto_wavesStarted; }
};

}  // namespace u_stampede_spawner
