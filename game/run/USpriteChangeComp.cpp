/*
 * Picks a random sprite for a sign each time the component is enabled and shows its linked
 * objects; with waitForThis set, it does so only if the run is already being played at that
 * moment.
 */
#include "game/run/USpriteChangeComp.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/GameManager.h"

namespace u_sprite_change_comp {

void USpriteChangeComp::OnEnable() {
  if (waitForThis) {
    // Hidden before the state test, so outside the Jugando state the early return below leaves
    // these objects off and the sprite as it was.
    DisableObjects();
    const bool playing =
        GameManager::instance && GameManager::instance->estadoActual == EstadosDelJuego::Jugando;
    if (!playing) return;
  }
  EnableObjects();
  ChangeSprite();
}

void USpriteChangeComp::DisableObjects() {
  for (auto& go : array_disable)
    if (go) go->SetActive(false);
}
void USpriteChangeComp::EnableObjects() {
  for (auto& go : array_enable)
    if (go) go->SetActive(true);
}
void USpriteChangeComp::ChangeSprite() {
  if (!spriteRender || arraySprites.empty()) return;
  spriteRender->SetSprite(
      arraySprites[engine::Random::Range(0, static_cast<int>(arraySprites.size()))]);
}

}  // namespace u_sprite_change_comp
