#pragma once
// Obstacles that stop the runner with their knock type, on a contact of the runner only.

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
