#pragma once
// Switches the expensive screen effects (post-processing and outline) off at the lowest
// quality level.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ResolutionHelper : public engine::Component {
 public:
  engine::Ref<engine::Component> mppRef;       ///< The camera's post-processing effect.
  engine::Ref<engine::Component> outlinerRef;  ///< The outline renderer.

  void OnEnable() override;
  void EnablePPS();
  void DisablePPS();
};
