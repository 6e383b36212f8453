#pragma once
// The revive offer shown when the runner loses its last life. The run's stand-in until the
// offer is built: with no rewarded ad loaded and no amber payment yet, there is never a way to
// revive, so the run ends at once when the offer opens.

#include "engine/core/Component.h"

namespace u_gameplay_manager {
class UGameplayManager;
}

namespace u_ui_resurrect {

class UUiResurrect : public engine::Component {
 public:
  u_gameplay_manager::UGameplayManager* gameplayManagerRef = nullptr;

  /// Opens the offer: no way to revive, so the director's ShowGameOver runs at once.
  void OnEnable() override;
};

}  // namespace u_ui_resurrect
