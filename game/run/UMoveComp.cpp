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
  MoveWorldX(transform(), -ScrollSpeed() * engine::Time::deltaTime() / speedDivider);
}

}  // namespace u_move_comp

void MyStartRoomsDisabler::OnUpdate() {
  float speed = 0;
  if (isIntro) {
    if (!isIntroLevelGenRef || !isIntroLevelGenRef->isActiveAndEnabled() || !introScrollSpeedKmh)
      return;
    speed = introScrollSpeedKmh();
  } else {
    if (!Playing()) return;
    speed = ScrollSpeed();
  }
  MoveWorldX(transform(), -(speed / 3.6f) * engine::Time::deltaTime());
  if (destroyPoint && transform().position().x < destroyPoint->transform().position().x)
    gameObject().SetActive(false);
}

void StartDinosMoveDisable::OnUpdate() {
  if (!Playing() && ScrollSpeed() <= 0.1f) return;
  MoveWorldX(transform(), -ScrollSpeed() * engine::Time::deltaTime() / speedDivider);
  if (transform().position().x < finalPosX) gameObject().SetActive(false);
}
