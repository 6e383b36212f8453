#pragma once
// The run's ad panels: the revive offer with its time bar, the revive countdown and the start
// offer with its countdown text; built on the run display canvas and bound to the director.

struct GameplayCanvas;
namespace engine {
class GameObject;
}
namespace u_gameplay_manager {
class UGameplayManager;
}

namespace scenes {

/// Builds the revive offer ("PanelSaveMe") and the revive countdown ("PanelResuTimer").
void BuildRevivePanels(GameplayCanvas& c, engine::GameObject* canvas);
/// Builds the start offer ("PanelStartStrong").
void BuildStartOfferPanel(GameplayCanvas& c, engine::GameObject* canvas);
/// Binds the panels' buttons, time bar and countdown to the run director.
void WireAdPanels(GameplayCanvas& c, u_gameplay_manager::UGameplayManager& d);

}  // namespace scenes
