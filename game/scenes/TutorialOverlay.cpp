#include "game/scenes/TutorialOverlay.h"

#include "engine/core/GameObject.h"
#include "game/foundation/GameManager.h"
#include "game/screens/MenuTutorial.h"

namespace scenes {

void BuildTutorialOverlay(GameManager& gm) {
  gm.tutorialsScriptRef = gm.gameObject().AddComponent<MenuTutorial>();
}

}  // namespace scenes
