#include "game/run/CheckForTutorials.h"

#include "engine/core/GameObject.h"
#include "engine/storage/PlainSettings.h"
#include "game/foundation/GameManager.h"
#include "game/screens/MenuTutorial.h"

namespace {

// Opens the overlay (which pauses the game itself) and returns its component, or null when
// the page was seen already or there is no overlay.
MenuTutorial* OpenIfUnseen(const char* mark) {
  if (engine::PlainSettings::HasKey(mark)) return nullptr;
  GameManager* gm = GameManager::instance.get();
  if (!gm) return nullptr;
  if (engine::GameObject* overlay = gm->tutorialsGo.get()) overlay->SetActive(true);
  return dynamic_cast<MenuTutorial*>(gm->tutorialsScriptRef.get());
}

}  // namespace

void CheckForTutorials::CheckForNormalTutorial() {
  if (auto* tutorial = OpenIfUnseen("myLOCAL_TutorialNormal")) tutorial->OnShowNormalMode();
}

void CheckForTutorials::CheckForStampedeTutorial() {
  if (auto* tutorial = OpenIfUnseen("myLOCAL_TutorialStampede")) tutorial->OnShowStampedeMode();
}

void CheckForTutorials::CheckForBossTutorial() {
  if (auto* tutorial = OpenIfUnseen("myLOCAL_TutorialBoss")) tutorial->OnShowBossMode();
}
