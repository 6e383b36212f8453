#include "game/run/UBossSpawner.h"

#include <algorithm>

namespace u_boss_spawner {

void UBossSpawner::SetBossDificulty() {
  bossDificultyLevel = std::clamp(bossDificultyLevel, 0, 2);
}

}  // namespace u_boss_spawner
