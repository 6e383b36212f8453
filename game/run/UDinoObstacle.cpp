/*
 * Hands the set class number to the animator and, when random size is on, draws one factor for all
 * three axes, replacing the earlier scale.
 */
#include "game/run/UDinoObstacle.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/GameManager.h"

namespace u_dino_obstacle {

void UDinoObstacle::SetRandomDinoState() {
  if (anim) anim->SetInteger("ObstacleClass", animIndexToSet);
  if (useRandomScale) {
    auto_randomScale = engine::Random::Range(scaleMin, scaleMax);
    transform().SetLocalScale(engine::Vec3(auto_randomScale));
  }
}

}  // namespace u_dino_obstacle
