/*
 * Moves pooled stampede objects along X each frame and hands them back to their pool once they
 * pass the X limits. Both movers look up the gameplay director through GameManager, keep the
 * pointer, and take the herd speed from its spawner at each spawn; their update then applies that
 * speed. A herd member can also play one lane-change tween per spawn, and can be turned round to
 * drift back with the ground.
 */
#include "game/run/UStampedeComponent.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/pools/Pools.h"
#include "engine/tweens/Tween.h"
#include "game/foundation/GameManager.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "game/run/UGameplayManager.h"
#include "game/run/UStampedeSpawner.h"

namespace u_stampede_component {

namespace {

u_gameplay_manager::UGameplayManager* FindDirector() {
  GameManager* gm = GameManager::instance.get();
  engine::GameObject* go = gm ? gm->auto_gameplayManagerGO.get() : nullptr;
  return go ? go->GetComponent<u_gameplay_manager::UGameplayManager>() : nullptr;
}

// The herd speed of the current stampede row (the spawner's default without a director).
float HerdSpeed(u_gameplay_manager::UGameplayManager* d, float fallback) {
  return d && d->stampedeSpawner ? d->stampedeSpawner->stampedeSpeed : fallback;
}

u_gameplay_level_generation::UGameplayLevelGenerator* StampedeRooms(
    u_gameplay_manager::UGameplayManager* d) {
  return d ? d->stampedeLevelGenRef : nullptr;
}

void MoveX(engine::Transform& t, float speed) {
  t.Translate(engine::Vec3(speed * engine::Time::deltaTime(), 0, 0));
}

// Out of sight (far ahead, or behind the camera for what drops back) an object goes back to
// its pool, so a level reuses a few of each.
void DespawnOutOfSight(engine::GameObject& go) {
  const float x = go.transform().position().x;
  if (x <= kHerdGoneAheadX && x >= kHerdGoneBehindX) return;
  if (engine::Pool* pool = engine::Pools::PoolOf(&go)) pool->Despawn(&go);
}

}  // namespace

void UStampedeComponent::OnSpawned() {
  if (!auto_gameplayManager) auto_gameplayManager = FindDirector();
  // Read again at each spawn because the object is reused: a member that InvertSpeed left at -8
  // gets the herd's speed back here when the spawner can be reached.
  auto_speed = HerdSpeed(auto_gameplayManager, auto_speed);
  if (isRandomSize && !array_scalesToSelect.empty() && dinoGo) {
    const int i = engine::Random::Range(0, static_cast<int>(array_scalesToSelect.size()));
    auto_selectedScale = array_scalesToSelect[i];
    dinoGo->transform().SetLocalScale(engine::Vec3(auto_selectedScale));
  }
  auto_isLineChanged = false;
  for (engine::Tween* t : array_tweenChangeLine)
    if (t) t->ResetToStart();
}

void UStampedeComponent::OnUpdate() {
  MoveX(transform(), auto_speed);
  // A forward mover is tested only against the far limit; the limit behind counts once InvertSpeed
  // has made the speed negative.
  if (transform().position().x > kHerdGoneAheadX ||
      (auto_speed < 0 && transform().position().x < kHerdGoneBehindX)) {
    DespawnOutOfSight(gameObject());
    return;
  }
  if (isChangeLines && !auto_isLineChanged && transform().position().x > kChangeLineX) {
    ChangeLine();
    auto_isLineChanged = true;
  }
}

void UStampedeComponent::ChangeLine() {
  if (array_tweenChangeLine.empty()) return;
  // The member's own Z decides: 2 plays tween 0, -2 plays tween 1, and 0 draws one at random. With
  // a single tween in the list, index 1 falls back to 0.
  const float z = transform().position().z;
  size_t index = 0;
  if (z < -1)
    index = 1;
  else if (z > 1)
    index = 0;
  else
    index = static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(array_tweenChangeLine.size())));
  if (index >= array_tweenChangeLine.size()) index = 0;
  if (engine::Tween* t = array_tweenChangeLine[index]) t->PlayForward();
}

void UStampedeComponent::InvertSpeed() {
  auto* rooms = StampedeRooms(auto_gameplayManager);
  auto_speed = rooms ? -rooms->scrollSpeed : 0;
}

void StampedeRunningComponent::OnSpawned() {
  if (!auto_gameplayManRef) auto_gameplayManRef = FindDirector();
  auto_velocityX = HerdSpeed(auto_gameplayManRef, auto_velocityX);
}

void StampedeRunningComponent::OnUpdate() {
  auto* rooms = StampedeRooms(auto_gameplayManRef);
  // Read every frame, so the object stops and starts with the rooms; while they stand, the despawn
  // test is skipped too.
  auto_isLevelScrolling = rooms && rooms->isStartScroll;
  if (auto_isLevelScrolling) {
    MoveX(transform(), auto_velocityX);
    DespawnOutOfSight(gameObject());
  }
}

}  // namespace u_stampede_component
