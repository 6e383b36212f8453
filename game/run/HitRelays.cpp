/*
 * Filters trigger contacts by who touched the volume: IsRunnerCollider climbs the parents up to
 * the registered runner, while EnemyHitHelper goes by the tag alone.
 */
#include "game/run/HitRelays.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/run/RunnerContact.h"
#include "game/run/UVexalGuards.h"

bool IsRunnerCollider(engine::Collider& other) {
  engine::GameObject* runner = RegisteredRunner();
  if (!runner) return false;
  for (engine::Transform* t = &other.transform(); t; t = t->parent())
    if (&t->gameObject() == runner) return true;
  return false;
}

void ContactRelay::OnTriggerEnter(engine::Collider& other) {
  if (!IsRunnerCollider(other)) return;
  // The tag is read from the touching collider's own object, not from the runner's root.
  if (!requiredTag.empty() && !other.gameObject().CompareTag(requiredTag)) return;
  sendEvent.Invoke();
}

void EnemyHitHelper::OnTriggerEnter(engine::Collider& other) {
  if (stampedeGuardRef && other.gameObject().CompareTag("PlayerHitPoint"))
    stampedeGuardRef->DieMoto();
}
