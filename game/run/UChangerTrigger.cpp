#include "game/run/UChangerTrigger.h"

#include "engine/core/GameObject.h"
#include "game/foundation/GameManager.h"
#include "game/run/HitRelays.h"
#include "game/run/UBossSpawner.h"
#include "game/run/UGameplayManager.h"

namespace u_changer_trigger {

void UChangerTrigger::OnTriggerEnter(engine::Collider& other) {
  // Only the runner ends a segment: a herd member or an enemy's body passing is no exit.
  if (!IsRunnerCollider(other)) return;
  Fire();
}

void UChangerTrigger::Fire() {
  if (!auto_gameplayManRef)
    if (GameManager* gm = GameManager::instance.get())
      if (engine::GameObject* director = gm->auto_gameplayManagerGO.get())
        auto_gameplayManRef = director->GetComponent<u_gameplay_manager::UGameplayManager>();
  if (auto_isDone || !auto_gameplayManRef) return;
  if (isForBoss) {
    if (auto_gameplayManRef->bossSpawner) auto_gameplayManRef->bossSpawner->StopBossSpawner();
  } else {
    auto_gameplayManRef->ON_LEVEL_EXIT();
  }
  auto_isDone = true;
}

}  // namespace u_changer_trigger
