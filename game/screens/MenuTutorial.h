#pragma once
// The tutorial overlay: one page per level type (0 normal, 1 stampede, 2 boss), shown over
// everything while the game stands still. Switching its object on pauses the game (time scale
// 0, all sound paused) and hides every page; a page shown is marked seen in the plain
// settings; the continue button resumes the game and switches the overlay off.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class MenuTutorial : public engine::Component {
 public:
  static constexpr int kPages = 3;

  // Indexed by page: titles, pictures, texts, animations and continue buttons.
  std::vector<engine::Ref<engine::GameObject>> array_panelsTutNames;
  std::vector<engine::Ref<engine::GameObject>> array_panelsTutImages;
  std::vector<engine::Ref<engine::GameObject>> array_panelsTutTexts;
  std::vector<engine::Ref<engine::GameObject>> array_panelsTutTweens;
  std::vector<engine::Ref<engine::GameObject>> array_buttonsContinue;
  int auto_currentPage = 0;  ///< 0 normal, 1 stampede, 2 boss: the page ShowPage shows.

  /// Pauses the game and hides every page.
  void OnEnable() override;
  /// Switches off every object of the five lists.
  void DisableAllPanels();
  /// Shows the normal page and marks it seen ("myLOCAL_TutorialNormal"); leaves
  /// auto_currentPage as it is.
  void OnShowNormalMode();
  void OnShowStampedeMode();  ///< Page 1, "myLOCAL_TutorialStampede".
  void OnShowBossMode();      ///< Page 2, "myLOCAL_TutorialBoss".
  /// Shows the page at auto_currentPage (nothing for a value out of 0..2).
  void ShowPage();
  /// The next page, from the last back to the first.
  void OnClickPageUp();
  /// The previous page, from the first back to the last.
  void OnClickPageDown();
  /// Resumes the game (time scale 1, sound) and switches the overlay off.
  void OnClickTutorialContinue();

 private:
  void Show(int page, const char* mark);
};
