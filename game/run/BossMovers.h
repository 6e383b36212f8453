#pragma once
// Movers of the boss level's pooled objects, and its breakable fence. The level's objects come
// toward the runner (-X). BossMoverComponent runs at the boss row's speed while the rooms
// scroll and it is running, otherwise it rides with the ground; when the world stops with an
// explosive worker still running on it, the worker blows up once. BossRunningComponent runs at
// the row's speed fixed at its spawn, only while the rooms scroll. BossFence breaks once per
// spawn when a collider tagged "Boss" reaches it. Both movers hand their object back to its
// pool once it is behind the camera.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/pools/Pools.h"
#include "game/foundation/SoundSO.h"

namespace engine {
class Tween;
}
namespace u_gameplay_manager {
class UGameplayManager;
}
class VexalWorkerExplosive;

/// Where the boss level's pooled objects, coming toward -X, are out of the camera's sight and
/// go back to their pool.
inline constexpr float kBehindCameraX = -30;

class BossMoverComponent : public engine::Component, public engine::IPoolable {
 public:
  bool isRunning = true;
  float auto_actualSpeed = -2;
  bool auto_isLevelScrolling = false;
  u_gameplay_manager::UGameplayManager* auto_gameplayManRef = nullptr;
  VexalWorkerExplosive* optionalWorkerScript = nullptr;
  bool auto_doOnce = false;

  void OnSpawned() override;
  void OnUpdate() override;
  void RunnerIsDead() { isRunning = false; }
};

class BossRunningComponent : public engine::Component, public engine::IPoolable {
 public:
  float auto_velocityX = -2;
  u_gameplay_manager::UGameplayManager* auto_gameplayManRef = nullptr;
  bool auto_isLevelScrolling = false;

  void OnSpawned() override;
  void OnUpdate() override;
};

class BossFence : public engine::Component, public engine::IPoolable {
 public:
  engine::GameObject* breakFx = nullptr;
  engine::Tween* tweenBrake = nullptr;
  SoundSO treeHitSo;
  bool auto_isColliding = false;
  /// Fires at the break (the scene takes a step off the boss's life bar).
  engine::Event<> onBroken;

  void OnSpawned() override;
  void OnDespawned() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
