#pragma once
// Shows one random tip panel each time its panel is switched on.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace u_ui_loading {

class UUiLoading : public engine::Component {
 public:
  std::vector<engine::GameObject*> array_tipsPanels;

  void OnEnable() override;
};

}  // namespace u_ui_loading
