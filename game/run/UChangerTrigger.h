#pragma once
// The trigger that ends a segment: in the end room of every level and at the corridor's exit.
// It fires once per switch-on, on the first collider of the runner that enters it: the director's
// ON_LEVEL_EXIT, or, with isForBoss, the end of the boss's chase.

#include "engine/core/Component.h"

namespace u_gameplay_manager {
class UGameplayManager;
}

namespace u_changer_trigger {

class UChangerTrigger : public engine::Component {
 public:
  bool isForBoss = false;
  bool auto_isDone = false;
  u_gameplay_manager::UGameplayManager* auto_gameplayManRef = nullptr;

  void OnEnable() override { auto_isDone = false; }
  void OnTriggerEnter(engine::Collider& other) override;
  /// The entry itself, for relays and tests: finds the director and fires once.
  void Fire();
};

}  // namespace u_changer_trigger
