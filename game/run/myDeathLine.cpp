/*
 * Turns away colliders that are not a runner, and runners already dead, before sending the knock.
 */
#include "game/run/myDeathLine.h"

#include "engine/physics/Collider.h"
#include "game/run/RunnerContact.h"

void myDeathLine::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  if (!RunnerContact::IsRunner(go) || RunnerContact::IsDead(go)) return;
  RunnerContact::KnockBack(go, "middle", "");
}
