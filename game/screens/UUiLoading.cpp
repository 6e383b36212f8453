/*
 * Hides the tip panels, then shows one picked at random, so a tip left on from the last opening
 * cannot stay beside it.
 */
#include "game/screens/UUiLoading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace u_ui_loading {

void UUiLoading::OnEnable() {
  for (auto* tip : array_tipsPanels)
    if (tip) tip->SetActive(false);
  if (array_tipsPanels.empty()) return;
  const int pick = engine::Random::Range(0, static_cast<int>(array_tipsPanels.size()));
  if (array_tipsPanels[pick]) array_tipsPanels[pick]->SetActive(true);
}

}  // namespace u_ui_loading
