/*
 * Switches a coin row back on by walking the transform's direct children, with the loop position
 * kept in the member index.
 */
#include "game/run/UCoinReactivator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/GameManager.h"

namespace u_coin_reactivator {

void UCoinReactivator::Reactivate() {
  engine::Transform& t = transform();
  for (index = 0; index < t.childCount(); ++index)
    t.GetChild(index)->gameObject().SetActive(true);
}

}  // namespace u_coin_reactivator
