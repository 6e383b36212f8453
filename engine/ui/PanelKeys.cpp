/*
 * Adds the panel to the UI system's key panels when enabled and removes it when disabled.
 */
#include "engine/ui/PanelKeys.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void PanelKeys::OnEnable() {
  Engine::Current().Service<UiSystem>().AddKeyPanel(this);
}

void PanelKeys::OnDisable() {
  if (auto* ui = Engine::Current().FindService<UiSystem>()) ui->RemoveKeyPanel(this);
}

}  // namespace engine
