/*
 * Runs a hop routine between the component's enable and disable, placing the dragonfly straight on
 * a randomly picked point.
 */
#include "game/run/UObstacleLibelula.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/GameManager.h"

namespace u_obstacle_libelula {

engine::Routine UObstacleLibelula::MoveToPoint() {
  while (enableMovement) {
    if (!arrayMovePoints.empty()) {
      auto_randomIndex = engine::Random::Range(0, static_cast<int>(arrayMovePoints.size()));
      const auto& point = arrayMovePoints[auto_randomIndex];
      if (dragonGO && point) dragonGO->transform().SetPosition(point->transform().position());
    }
    // The wait stays outside the point check so that an empty list still suspends the routine;
    // otherwise the loop would spin without end.
    co_await engine::Seconds(engine::Random::Range(waitTimeMin, waitTimeMax));
  }
}

void UObstacleLibelula::OnEnable() {
  StartRoutine("MoveToPoint", MoveToPoint());
}
void UObstacleLibelula::OnDisable() {
  StopRoutine("MoveToPoint");
}

}  // namespace u_obstacle_libelula
