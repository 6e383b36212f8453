#pragma once
// Obstacles that stop the runner: any contact hands the help type over and knocks the runner
// with the obstacle's knock type. Nothing is switched off, so a later contact knocks again
// (the runner ignores knocks while invulnerable or dead).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace u_obstacle_ontriggerenter {

class UObstacleOnTriggerEnter : public engine::Component {
 public:
  std::string knockbackType = "back";  ///< "back", "middle" or "front".
  std::string helpType;                ///< Chooses the help picture after a death.
  engine::Ref<engine::GameObject> auto_playerController;  ///< Found once, on first contact.

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace u_obstacle_ontriggerenter

/// A thin line the runner must not touch: knocks a living runner with "middle".
class myDeathLine : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
