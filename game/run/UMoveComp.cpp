#include "game/run/UMoveComp.h"

#include "engine/core/Time.h"
#include "game/run/DecorMotion.h"

using decor_motion::MoveWorldX;
using decor_motion::Playing;
using decor_motion::ScrollSpeed;

namespace u_move_comp {

void UMoveComp::OnUpdate() {
  if (!Playing()) return;
  MoveWorldX(transform(), -ScrollSpeed() * engine::Time::deltaTime() / speedDivider);
}

}  // namespace u_move_comp
