#include "game/screens/MenuTutorial.h"

#include "engine/core/Log.h"
#include "engine/storage/PlainSettings.h"

void MenuTutorial::OnShowNormalMode() {
  Show(0, "myLOCAL_TutorialNormal");
}

void MenuTutorial::OnShowStampedeMode() {
  Show(1, "myLOCAL_TutorialStampede");
}

void MenuTutorial::OnShowBossMode() {
  Show(2, "myLOCAL_TutorialBoss");
}

void MenuTutorial::ShowPage() {
  ++auto_pagesShown;
  engine::LogInfo("[Tutorial] page {} (no tutorial pages yet)", auto_currentPage);
}

void MenuTutorial::Show(int page, const char* mark) {
  ++auto_pagesShown;
  engine::PlainSettings::SetInt(mark, 1);
  engine::LogInfo("[Tutorial] page {} seen (no tutorial pages yet)", page);
}
