/*
 * Each frame the scenery moves toward negative X, at the intro's speed or the game's, until it
 * passes destroyPoint.
 */
#include "game/run/MyStartRoomsDisabler.h"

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

void MyStartRoomsDisabler::OnUpdate() {
  float speed = 0;
  if (isIntro) {
    if (!isIntroLevelGenRef || !isIntroLevelGenRef->isActiveAndEnabled() || !introScrollSpeedKmh)
      return;
    speed = introScrollSpeedKmh();
  } else {
    // Outside play the scenery holds its place, and the destroyPoint test is skipped too.
    if (!Playing()) return;
    speed = ScrollSpeed();
  }
  // At 36 km/h this is 10 units per second, so a 0.02 second frame moves it by -0.2.
  MoveWorldX(transform(), -(speed / 3.6f) * engine::Time::deltaTime());
  if (destroyPoint && transform().position().x < destroyPoint->transform().position().x)
    gameObject().SetActive(false);
}
