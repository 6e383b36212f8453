#include "game/run/UObstacleLibelula.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/GameManager.h"

namespace u_obstacle_libelula {

engine::Routine UObstacleLibelula::MoveToPoint() {
  while (enableMovement) {
    if (!arrayMovePoints.empty()) {
      auto_randomIndex = engine::Random::Range(0, static_cast<int>(arrayMovePoints.size()));
      const auto& point = arrayMovePoints[auto_randomIndex];
      if (dragonGO && point) dragonGO->transform().SetPosition(point->transform().position());
    }
    co_await engine::Seconds(engine::Random::Range(waitTimeMin, waitTimeMax));
  }
}

void UObstacleLibelula::OnEnable() {
  StartRoutine("MoveToPoint", MoveToPoint());
}
void UObstacleLibelula::OnDisable() {
  StopRoutine("MoveToPoint");
}

}  // namespace u_obstacle_libelula

namespace u_dino_obstacle {

void UDinoObstacle::SetRandomDinoState() {
  if (anim) anim->SetInteger("ObstacleClass", animIndexToSet);
  if (useRandomScale) {
    auto_randomScale = engine::Random::Range(scaleMin, scaleMax);
    transform().SetLocalScale(engine::Vec3(auto_randomScale));
  }
}

}  // namespace u_dino_obstacle

namespace u_tunnel_words {

void UTunnelWords::OnSpawned() {
  for (auto& word : array_words)
    if (word) word->SetActive(false);
  if (array_words.empty()) return;
  auto& shown = array_words[engine::Random::Range(0, static_cast<int>(array_words.size()))];
  if (shown) shown->SetActive(true);
}

}  // namespace u_tunnel_words

namespace u_coin_reactivator {

void UCoinReactivator::Reactivate() {
  engine::Transform& t = transform();
  for (index = 0; index < t.childCount(); ++index)
    t.GetChild(index)->gameObject().SetActive(true);
}

}  // namespace u_coin_reactivator

namespace u_sprite_change_comp {

void USpriteChangeComp::OnEnable() {
  if (waitForThis) {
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
