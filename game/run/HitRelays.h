#pragma once
// Contact relays: small trigger components that turn a contact with their volume into a call
// bound in the scene. `Hitbox` and `Hurtbox` fire on a contact by a collider of the runner
// (its body, or, with `requiredTag`, only a collider of that tag, as the runner's attack
// point "PlayerHitPoint"); `EnemyHitHelper` defeats a stampede guard when the attack point
// touches it; `HurtboxEnemyBoss` hands a "Boss" collider to the explosive worker.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace u_stampede_vexal_guard {
class UStampedeVexalGuard;
}

/// True when the collider is the runner's: on the registered runner object or below it.
bool IsRunnerCollider(engine::Collider& other);

/// Shared by Hitbox and Hurtbox: the volume's scene event.
class ContactRelay : public engine::Component {
 public:
  engine::Event<> sendEvent;
  std::string requiredTag;  ///< Empty: any collider of the runner.
  void OnTriggerEnter(engine::Collider& other) override;
};

class Hitbox : public ContactRelay {};
class Hurtbox : public ContactRelay {};

class EnemyHitHelper : public engine::Component {
 public:
  u_stampede_vexal_guard::UStampedeVexalGuard* stampedeGuardRef = nullptr;
  void OnTriggerEnter(engine::Collider& other) override;
};
