#pragma once
// The reward attractor of the run display: when a guard is defeated it places the display's
// reward effect over the guard's screen position and asks the director for a burst of ambars
// (or coins).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine
namespace u_gameplay_manager {
class UGameplayManager;
}

class MyAttractor : public engine::Component {
 public:
  engine::Transform* auto_spawnPos = nullptr;  ///< Set by the caller first.
  engine::Vec3 screenOffset{0, 0, 0};          ///< World units added to the point.
  engine::RectTransform* parent = nullptr;     ///< The rectangle the effect lives in.
  engine::Camera* cam = nullptr;
  engine::RectTransform* psToMove = nullptr;  ///< The reward effect's rectangle.
  u_gameplay_manager::UGameplayManager* managerRef = nullptr;
  /// Fires with the world point of the burst (the scene moves the 3D burst there).
  engine::Event<const engine::Vec3&> onPlaced;

  /// Moves the effect over auto_spawnPos and asks the director for a burst.
  void SetAmbarsSpawnPosition(bool isAmbarsOnly);
};
