/*
 * Runs the tutorial overlay by switching page objects on and off. Enabling the overlay stops time
 * and sound and hides all pages, so a page must be shown after the object is switched on, not
 * before. Continuing undoes the pause and switches the overlay off.
 */
#include "game/screens/MenuTutorial.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/storage/PlainSettings.h"

namespace {

void SwitchOff(std::vector<engine::Ref<engine::GameObject>>& list) {
  for (auto& o : list)
    if (o) o->SetActive(false);
}

// A list shorter than the page number is skipped, so a page may lack some of its parts.
void SwitchOn(std::vector<engine::Ref<engine::GameObject>>& list, int page) {
  if (page < static_cast<int>(list.size()) && list[page]) list[page]->SetActive(true);
}

}  // namespace

void MenuTutorial::OnEnable() {
  engine::AudioListener::SetPause(true);
  engine::Time::SetTimeScale(0);
  DisableAllPanels();
}

void MenuTutorial::DisableAllPanels() {
  for (auto* list : {&array_panelsTutNames, &array_panelsTutImages, &array_panelsTutTexts,
                     &array_panelsTutTweens, &array_buttonsContinue})
    SwitchOff(*list);
}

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
  switch (auto_currentPage) {
    case 0:
      OnShowNormalMode();
      break;
    case 1:
      OnShowStampedeMode();
      break;
    case 2:
      OnShowBossMode();
      break;
    default:
      break;
  }
}

void MenuTutorial::OnClickPageUp() {
  // From page 2 this goes to 0, and a value above the range also lands on 0.
  auto_currentPage = auto_currentPage >= kPages - 1 ? 0 : auto_currentPage + 1;
  ShowPage();
}

void MenuTutorial::OnClickPageDown() {
  auto_currentPage = auto_currentPage <= 0 ? kPages - 1 : auto_currentPage - 1;
  ShowPage();
}

void MenuTutorial::OnClickTutorialContinue() {
  engine::Time::SetTimeScale(1);
  engine::AudioListener::SetPause(false);
  gameObject().SetActive(false);
}

void MenuTutorial::Show(int page, const char* mark) {
  DisableAllPanels();
  // The continue buttons are left out on purpose: each appears when its page's animation ends.
  for (auto* list : {&array_panelsTutNames, &array_panelsTutImages, &array_panelsTutTexts,
                     &array_panelsTutTweens})
    SwitchOn(*list, page);
  engine::PlainSettings::SetInt(mark, 1);
}
