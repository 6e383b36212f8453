/*
 * Slides its object along X at a share of the scroll speed and switches it off past a limit.
 */
#include "game/run/StartDinosMoveDisable.h"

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

void StartDinosMoveDisable::OnUpdate() {
  // Outside play the slide goes on until the scroll speed falls to 0.1, so a slowing track still
  // carries the dinosaurs along.
  if (!Playing() && ScrollSpeed() <= 0.1f) return;
  MoveWorldX(transform(), -ScrollSpeed() * engine::Time::deltaTime() / speedDivider);
  if (transform().position().x < finalPosX) gameObject().SetActive(false);
}
