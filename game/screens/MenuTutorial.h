#pragma once
// The tutorial overlay: one page per level type. For now it only marks a page seen and logs
// it; it shows nothing and does not pause the game.

#include "engine/core/Component.h"

class MenuTutorial : public engine::Component {
 public:
  int auto_currentPage = 0;  ///< 0 normal, 1 stampede, 2 boss.
  int auto_pagesShown = 0;

  /// Shows the normal page and marks it seen ("myLOCAL_TutorialNormal").
  void OnShowNormalMode();
  void OnShowStampedeMode();
  void OnShowBossMode();
  /// Shows the page at auto_currentPage.
  void ShowPage();

 private:
  void Show(int page, const char* mark);
};
