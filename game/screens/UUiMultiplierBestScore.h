#pragma once
// Shows the stored best distance and best score (read once, before the first frame).

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace u_ui_multiplier_score {

class UUiMultiplierBestScore : public engine::Component {
 public:
  engine::Text* textBestDistance = nullptr;
  engine::Text* textBestScore = nullptr;

  void OnStart() override;
};

}  // namespace u_ui_multiplier_score
