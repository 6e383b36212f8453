#pragma once
// Turns a model's head toward a target, over the animated pose, after animation
// (OnLateUpdate, game time). With no target the head eases back to the animated pose.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class HeadLook : public Component {
 public:
  std::string headName = "Head";  ///< The part that turns, found by name under this object.
  float weight = 1;               ///< How far the head follows the target, 0..1.
  float blendTime = 0.25f;        ///< Seconds to ease toward a new target (game time).
  float maxAngle = 100;           ///< Degrees the head may turn away from the animated pose.

  /// Looks at an object; null looks ahead again.
  void SetTarget(GameObject* target);
  GameObject* target() const { return target_.get(); }
  /// Returns the angle in degrees the head is turned away from the animated pose.
  float currentAngle() const;

  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  Transform* Head();
  Ref<GameObject> target_;
  Ref<GameObject> head_;
  Quat turn_{1, 0, 0, 0};     // world-space turn applied over the animated pose
  Quat base_{1, 0, 0, 0};     // the head's local rotation before the turn
  Quat applied_{1, 0, 0, 0};  // the local rotation written last frame
  bool hasApplied_ = false;
};

}  // namespace engine
