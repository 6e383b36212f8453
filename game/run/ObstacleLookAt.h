#pragma once
// Creatures of the track that turn their heads toward the runner's look-at point, at once or
// blended over game seconds; and the pool listener that starts the look on each spawn.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/pools/Pools.h"

namespace engine {
class HeadLook;
}

class ObstacleLookAt : public engine::Component {
 public:
  engine::Ref<engine::HeadLook> lookAnimatoRef;
  engine::Ref<engine::GameObject> auto_playerLookAtPoint;
  bool startLooking = false;  ///< Look as soon as switched on.
  bool isRandom = false;      ///< Only half of the creatures look.
  engine::RoutineHandle incrementRoutine;

  void OnEnable() override;
  /// Stops looking, then (unless a random draw says no) starts again.
  void SetLookAt();
  /// Enables the head-look on the game manager's look-at point.
  void StartLook();
  void StopLooking();
  /// Starts looking and blends the look amount up to 1 over `time` game seconds.
  void StartLookProgressively(float time);
  /// Blends the look amount down to 0 over `time` game seconds; the target stays.
  void StopLookProgressively(float time);
  /// The blend routine: amount from `from` to `to` over `duration` game seconds.
  engine::Routine IncrementFloat(float from, float to, float duration);

 private:
  float Amount() const;
  void SetAmount(float amount);
};

/// Starts the look of a pooled creature on each spawn notice.
class MyOnSpawnListener : public engine::Component, public engine::IPoolable {
 public:
  engine::Ref<ObstacleLookAt> lookAtRef;  ///< May be empty.
  void OnSpawned() override { OnSpawn(); }
  void OnDespawned() override { OnDespawn(); }
  void OnSpawn();
  void OnDespawn() {}
};
