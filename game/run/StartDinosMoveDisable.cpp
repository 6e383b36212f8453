#include "game/run/StartDinosMoveDisable.h"

#include "engine/core/Time.h"
#include "game/run/DecorMotion.h"

using decor_motion::MoveWorldX;
using decor_motion::Playing;
using decor_motion::ScrollSpeed;

void StartDinosMoveDisable::OnUpdate() {
  if (!Playing() && ScrollSpeed() <= 0.1f) return;
  MoveWorldX(transform(), -ScrollSpeed() * engine::Time::deltaTime() / speedDivider);
  if (transform().position().x < finalPosX) gameObject().SetActive(false);
}
