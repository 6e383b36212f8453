#pragma once
// What the scenery movers share: whether a run is being played, the game manager's scroll
// speed, and a step along world X.

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/foundation/GameManager.h"

namespace decor_motion {

/// True while the game state is `Jugando`.
inline bool Playing() {
  return GameManager::instance && GameManager::instance->estadoActual == EstadosDelJuego::Jugando;
}
/// The game manager's scroll speed (0 without a game manager).
inline float ScrollSpeed() {
  return GameManager::instance ? GameManager::instance->scrollSpeed : 0.0f;
}
/// Moves a transform along world X.
inline void MoveWorldX(engine::Transform& t, float dx) {
  t.Translate(engine::Vec3(dx, 0, 0));
}

}  // namespace decor_motion
