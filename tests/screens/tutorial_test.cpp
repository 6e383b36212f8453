// The tutorial overlay of the game manager: opened from the settings' tutorials tab or by a
// run's first-time check, it pauses the game, shows one page at a time, marks each page seen,
// pages round in both directions, and its continue button (shown after the page's animation)
// resumes the game.

#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/storage/PlainSettings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/GameManager.h"
#include "game/run/CheckForTutorials.h"
#include "game/scenes/MenuScene.h"
#include "game/screens/MenuTutorial.h"

namespace {

using engine::PlainSettings;

const char* const kCard = "GameManager/TutorialOverlay/Tutorial/Content/Card/Fill/";
const char* const kCardInOverlay = "Tutorial/Content/Card/Fill/";
const char* const kTutorialsTab = "MenuCanvas/SettingsScreen/Content/Card/Fill/";
const char* const kKinds[3] = {"Normal", "Stampede", "Boss"};
const char* const kMarks[3] = {"myLOCAL_TutorialNormal", "myLOCAL_TutorialStampede",
                               "myLOCAL_TutorialBoss"};

class TutorialTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    tutorial = dynamic_cast<MenuTutorial*>(GameManager::instance->tutorialsScriptRef.get());
    ASSERT_NE(tutorial, nullptr);
    overlay = GameManager::instance->tutorialsGo.get();
    ASSERT_NE(overlay, nullptr);
    RunSeconds(1.5);  // the menu's fade-in
    Tap("MenuOverlay/PanelWhatsNew/Content/Card/Fill/ButtonOk");
    RunSeconds(0.5);
  }
  // The page whose title shows (-1: none, -2: more than one).
  int PageShown() {
    int page = -1;
    for (int i = 0; i < 3; ++i)
      if (Shown(std::string(kCard) + "Title" + kKinds[i])) page = page == -1 ? i : -2;
    return page;
  }
  bool ContinueShown() {
    for (const char* kind : kKinds)
      if (Shown(std::string(kCard) + "ButtonContinue" + kind)) return true;
    return false;
  }
  void OpenFromSettings(const char* page) {
    Tap("MenuCanvas/ZoneScreen/Content/ButtonSettings");
    RunSeconds(0.5);
    Tap(std::string(kTutorialsTab) + "TabTUTORIALS");
    Tap(std::string(kTutorialsTab) + "PanelTUTORIALS/ButtonTutorial" + page);
  }

  MenuTutorial* tutorial = nullptr;
  engine::GameObject* overlay = nullptr;
};

TEST_F(TutorialTest, ClosedAtStartWithNoPageSeen) {
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  for (const char* mark : kMarks)
    EXPECT_FALSE(PlainSettings::HasKey(mark)) << mark;
}

TEST_F(TutorialTest, TheBossButtonOpensPageTwoPausedAndPagingGoesRound) {
  OpenFromSettings("BOSS");
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(engine::AudioListener::pause());
  EXPECT_EQ(PageShown(), 2);
  EXPECT_EQ(PlainSettings::GetInt("myLOCAL_TutorialBoss", 0), 1);
  EXPECT_FALSE(PlainSettings::HasKey("myLOCAL_TutorialNormal"));

  // Page up from the last page is the first; page down from the first is the last again.
  const struct {
    const char* button;
    int page;
  } steps[] = {
      {"ButtonPageUp", 0}, {"ButtonPageDown", 2}, {"ButtonPageDown", 1}, {"ButtonPageUp", 2}};
  for (const auto& s : steps) {
    Tap(std::string(kCard) + s.button);
    EXPECT_EQ(PageShown(), s.page) << s.button;
    EXPECT_EQ(tutorial->auto_currentPage, s.page) << s.button;
  }
  for (const char* mark : kMarks)
    EXPECT_EQ(PlainSettings::GetInt(mark, 0), 1) << mark;
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(TutorialTest, ContinueShowsAfterThePageAnimationAndResumesTheGame) {
  OpenFromSettings("NORMAL");
  EXPECT_FALSE(ContinueShown());
  Key(engine::Key::Escape);  // nothing to close with yet
  EXPECT_TRUE(overlay->activeSelf());
  RunSeconds(1.5);  // real time passes while the game stands still
  ASSERT_TRUE(ContinueShown());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  Tap(std::string(kCard) + "ButtonContinueNormal");
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(engine::AudioListener::pause());
  // The settings screen is still there beneath.
  EXPECT_TRUE(Shown(std::string(kTutorialsTab) + "PanelTUTORIALS/ButtonTutorialNORMAL"));
}

TEST_F(TutorialTest, EscapeAndEnterCloseThePageOnceItsContinueButtonShows) {
  for (engine::Key key : {engine::Key::Escape, engine::Key::Enter}) {
    tutorial->auto_currentPage = 1;
    overlay->SetActive(true);
    tutorial->ShowPage();
    RunSeconds(1.5);
    Key(key);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
  }
}

TEST_F(TutorialTest, PagesReadTheirTitleAndTextFromTheSelectedLanguage) {
  const struct {
    const char* locale;
    const char* bossTitle;
  } cases[] = {{"en", "BOSS LEVELS"}, {"es", "NIVELES DE JEFE"}};
  for (const auto& c : cases) {
    engine::Localization::SetSelectedLocale(c.locale);
    RunSeconds(0.1);
    for (int page = 0; page < 3; ++page) {
      tutorial->auto_currentPage = page;
      overlay->SetActive(true);
      tutorial->ShowPage();
      for (const char* part : {"Title", "Text"}) {
        const std::string path = std::string(kCardInOverlay) + part + kKinds[page];
        engine::Transform* found = overlay->transform().Find(path);
        ASSERT_NE(found, nullptr) << path;
        auto* text = found->gameObject().GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr) << path;
        // A key missing from the tables would show the key itself.
        EXPECT_EQ(text->text.find('_'), std::string::npos) << c.locale << " " << path;
        EXPECT_GT(text->text.size(), 5u) << c.locale << " " << path;
      }
    }
    engine::Transform* boss = overlay->transform().Find(std::string(kCardInOverlay) + "TitleBoss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->gameObject().GetComponent<engine::Text>()->text, c.bossTitle);
    tutorial->OnClickTutorialContinue();
  }
  engine::Localization::SetSelectedLocale("en");
}

TEST_F(TutorialTest, AFirstTimeCheckShowsItsPageOnceAndKeepsTheCurrentPage) {
  auto& checks = *engine::GameObject::Create("Checks")->AddComponent<CheckForTutorials>();
  checks.CheckForStampedeTutorial();
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(PageShown(), 1);
  EXPECT_EQ(tutorial->auto_currentPage, 0);
  EXPECT_EQ(PlainSettings::GetInt("myLOCAL_TutorialStampede", 0), 1);
  // Paging steps from the page last chosen by number, not from the one shown.
  tutorial->OnClickPageUp();
  EXPECT_EQ(PageShown(), 1);
  tutorial->OnClickPageUp();
  EXPECT_EQ(PageShown(), 2);
  tutorial->OnClickTutorialContinue();

  // Seen: the check opens nothing the next time.
  checks.CheckForStampedeTutorial();
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(TutorialTest, ContinueResumesEvenAGamePausedBeforeTheOverlayOpened) {
  engine::Time::SetTimeScale(0);
  tutorial->auto_currentPage = 5;  // no such page: the overlay opens with nothing on it
  overlay->SetActive(true);
  tutorial->ShowPage();
  EXPECT_EQ(PageShown(), -1);
  tutorial->OnClickTutorialContinue();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(overlay->activeSelf());
}

}  // namespace
