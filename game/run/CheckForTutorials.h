#pragma once
// First-time tutorial checks placed in the levels: each opens its page of the tutorial overlay
// once, while its plain-settings mark is missing.

#include "engine/core/Component.h"

class CheckForTutorials : public engine::Component {
 public:
  void CheckForNormalTutorial();
  void CheckForStampedeTutorial();
  void CheckForBossTutorial();
};
