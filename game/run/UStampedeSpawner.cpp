#include "game/run/UStampedeSpawner.h"

#include <algorithm>

namespace u_stampede_spawner {

void UStampedeSpawner::SetStampedeDificulty() {
  stampedeDificultyLevel = std::clamp(stampedeDificultyLevel, 0, 2);
}

}  // namespace u_stampede_spawner
