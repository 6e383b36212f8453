/*
 * Slides its object toward -X by the scroll speed over its own divider, and holds it still in any
 * state but Jugando.
 */
#include "game/run/UMoveComp.h"

#include "engine/core/Time.h"
#include "game/foundation/GameManager.h"

namespace {
bool Playing() {
  return GameManager::instance && GameManager::instance->estadoActual == EstadosDelJuego::Jugando;
}
float ScrollSpeed() {
  return GameManager::instance ? GameManager::instance->scrollSpeed : 0.0f;
}
void MoveWorldX(engine::Transform& t, float dx) {
  t.Translate(engine::Vec3(dx, 0, 0));
}
}  // namespace

namespace u_move_comp {

void UMoveComp::OnUpdate() {
  if (!Playing()) return;
  // Scroll speed 10 with divider 2 gives 5 units per second.
  MoveWorldX(transform(), -ScrollSpeed() * engine::Time::deltaTime() / speedDivider);
}

}  // namespace u_move_comp
