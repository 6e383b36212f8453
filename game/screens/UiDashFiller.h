#pragma once
// A fill gauge whose boost button shows once the gauge is full. The scene binds AddFill,
// SetFilled and ResetFill; nothing in code fills it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class UiDashFiller : public engine::Component {
 public:
  engine::GameObject* buttonBoost = nullptr;
  bool auto_isFilled = false;
  engine::Image* fillImage = nullptr;
  engine::GameObject* iconFireGO = nullptr;
  engine::Image* iconFireImage = nullptr;
  float valueToAdd = 0.1f;
  float animationDuration = 0.3f;  ///< Kept for the scene; no behaviour.
  float finalScale = 1.2f;         ///< Kept for the scene; no behaviour.
  engine::Vec4 colorNormal{1, 1, 1, 1};
  engine::Vec4 colorFilled{1, 0.6f, 0.1f, 1};

  /// Hides the boost button and empties the gauge.
  void OnEnable() override;
  /// Adds one step; the first step past 0.99 fills the gauge.
  void AddFill();
  void SetFilled();
  void ResetFill();
};
