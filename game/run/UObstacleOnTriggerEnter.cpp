#include "game/run/UObstacleOnTriggerEnter.h"

#include "engine/physics/Collider.h"
#include "game/run/HitRelays.h"
#include "game/run/RunnerContact.h"

namespace u_obstacle_ontriggerenter {

void UObstacleOnTriggerEnter::OnTriggerEnter(engine::Collider& other) {
  // The boss's bite or a thrown body reaching an obstacle stops no runner.
  if (!IsRunnerCollider(other)) return;
  if (!auto_playerController) auto_playerController = RegisteredRunner();
  if (engine::GameObject* runner = auto_playerController.get())
    RunnerContact::KnockBack(*runner, knockbackType, helpType);
}

}  // namespace u_obstacle_ontriggerenter
