/*
 * Drives the pooled objects of the boss level. A mover finds the run director through the game
 * manager when it spawns, then asks the director's boss rooms on each update whether they scroll;
 * only then does it move and check whether to go back to its pool. The fence moves nothing: it
 * waits for a trigger contact and reports its break through onBroken. Because objects are reused,
 * OnSpawned has to undo what the previous use left behind.
 */
#include "game/run/BossMovers.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/pools/Pools.h"
#include "engine/tweens/Tween.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyAudioManager.h"
#include "game/run/UBossSpawner.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "game/run/UGameplayManager.h"
#include "game/run/VexalWorkerExplosive.h"

namespace {

u_gameplay_manager::UGameplayManager* FindDirector() {
  GameManager* gm = GameManager::instance.get();
  engine::GameObject* go = gm ? gm->auto_gameplayManagerGO.get() : nullptr;
  return go ? go->GetComponent<u_gameplay_manager::UGameplayManager>() : nullptr;
}

u_gameplay_level_generation::UGameplayLevelGenerator* BossRooms(
    u_gameplay_manager::UGameplayManager* d) {
  return d ? d->bossLevelGenRef : nullptr;
}

float RowSpeed(u_gameplay_manager::UGameplayManager* d, float fallback) {
  return d && d->bossSpawner ? d->bossSpawner->obstaclesRunningSpeed : fallback;
}

void MoveX(engine::Transform& t, float velocity) {
  t.Translate(engine::Vec3(velocity * engine::Time::deltaTime(), 0, 0));
}

// Past the camera a lane object goes back to its pool, so a level reuses a few of each.
void DespawnBehind(engine::GameObject& go, float x = kBehindCameraX) {
  if (go.transform().position().x >= x) return;
  // An object for which no pool is found is not destroyed; it simply stays in the scene.
  if (engine::Pool* pool = engine::Pools::PoolOf(&go)) pool->Despawn(&go);
}

}  // namespace

void BossMoverComponent::OnSpawned() {
  auto_doOnce = false;
  isRunning = true;
  if (!auto_gameplayManRef) auto_gameplayManRef = FindDirector();
}

void BossMoverComponent::OnUpdate() {
  auto* rooms = BossRooms(auto_gameplayManRef);
  // A missing director or room generator counts as not scrolling.
  auto_isLevelScrolling = rooms && rooms->isStartScroll;
  if (auto_isLevelScrolling) {
    // Looked up again on each scrolling update, so a running object follows changes of the row
    // speed, unlike BossRunningComponent, which keeps the value from its spawn.
    auto_actualSpeed = isRunning ? RowSpeed(auto_gameplayManRef, 0) : rooms->scrollSpeed;
    MoveX(transform(), -auto_actualSpeed);
    // A body the boss threw flies on its own for a while: its object goes back further on.
    DespawnBehind(gameObject(), isRunning ? kBehindCameraX : 2 * kBehindCameraX);
  } else if (optionalWorkerScript && isRunning && !auto_doOnce) {
    // The rooms can stay stopped for many frames, so this flag keeps the explosion from being
    // triggered again until the next spawn clears it.
    auto_doOnce = true;
    optionalWorkerScript->KillWorkerWithExplosion();
  }
}

void BossRunningComponent::OnSpawned() {
  if (!auto_gameplayManRef) auto_gameplayManRef = FindDirector();
  // The present speed is also the fallback, so without a director or boss spawner the object keeps
  // the speed it had.
  auto_velocityX = RowSpeed(auto_gameplayManRef, auto_velocityX);
}

void BossRunningComponent::OnUpdate() {
  auto* rooms = BossRooms(auto_gameplayManRef);
  auto_isLevelScrolling = rooms && rooms->isStartScroll;
  if (auto_isLevelScrolling) {
    MoveX(transform(), -auto_velocityX);
    DespawnBehind(gameObject());
  }
}

void BossFence::OnSpawned() {
  auto_isColliding = false;
  if (tweenBrake) tweenBrake->ResetToStart();
  if (breakFx) breakFx->SetActive(false);
}

void BossFence::OnDespawned() {
  if (breakFx) breakFx->SetActive(false);
}

void BossFence::OnTriggerEnter(engine::Collider& other) {
  if (auto_isColliding || !other.gameObject().CompareTag("Boss")) return;
  // Set ahead of the effects and the event, so a further contact with a "Boss" collider returns
  // early and onBroken is not raised twice.
  auto_isColliding = true;
  if (tweenBrake) tweenBrake->PlayForward();
  if (breakFx) breakFx->SetActive(true);
  if (GameManager* gm = GameManager::instance.get())
    if (gm->myAudioManager) gm->myAudioManager->PlaySound(treeHitSo);
  onBroken.Invoke();
}
