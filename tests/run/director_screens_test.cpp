// The run display (score, milestones, lives, level banner), the dash gauge and the game-over
// screen that banks the run into the save store.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/storage/TypedStore.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/run/UGameplayManager.h"
#include "game/screens/UUiGameOver.h"
#include "game/screens/UUiInGame.h"
#include "game/screens/UiDashFiller.h"
#include "game/services/MyAdsManager.h"
#include "game/world/MyCountToComponent.h"
#include "support/TestEngine.h"

namespace {

using u_gameplay_manager::UGameplayManager;

// Checks the run's screens against a director used as plain data: its object stays switched off
// and the tests write its counters by hand. ScreensTest builds the manager, the save store and the
// ads service; InGameTest and GameOverTest add a screen wired to bare text, image and panel
// objects. A screen is created switched off, given its references, and then switched on, since
// switching on starts its work. From there the counters flow into texts and panels, and for the
// game over also into the records, the totals and the file.
class ScreensTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    auto* gmGo = engine::GameObject::Create("GameManager");
    gm = gmGo->AddComponent<GameManager>();
    prefs = gmGo->AddComponent<MyObscuredPrefs>();
    ads = gmGo->AddComponent<MyAdsManager>();
    gm->obscuredPrefsRef = prefs;
    gm->myAdsManager = ads;
    director = Obj("Director", false)->AddComponent<UGameplayManager>();
  }
  // Passing false lets a caller add a component and fill its fields before SetActive(true) starts
  // it.
  engine::GameObject* Obj(const std::string& name, bool active = true) {
    auto* o = engine::GameObject::Create(name);
    o->SetActive(active);
    return o;
  }
  engine::Text* TextOn(const std::string& name) { return Obj(name)->AddComponent<engine::Text>(); }

  GameManager* gm = nullptr;
  MyObscuredPrefs* prefs = nullptr;
  MyAdsManager* ads = nullptr;
  UGameplayManager* director = nullptr;
};

// ---- Run display ---------------------------------------------------------------------------

class InGameTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    displayGo = Obj("Display", false);
    ui = displayGo->AddComponent<u_ui_ingame::UUiInGame>();
    ui->gameplayManagerRef = director;
    ui->textScore = TextOn("Score");
    ui->textCoins = TextOn("Coins");
    ui->textAmbars = TextOn("Ambars");
    ui->panelCurrentMeters = Obj("Meters", false);
    ui->textCurrentMeters = TextOn("MetersText");
    ui->panelLevelStarting = Obj("LevelBanner", false);
    ui->textCurrentLevel = TextOn("LevelText");
    ui->changerGo = Obj("Corridor", false);
    // Order matters: the lives light from index 0 up, so two lives light Life0 and Life1.
    for (int i = 0; i < 3; ++i)
      ui->array_lifesImages.push_back(
          Obj("Life" + std::to_string(i))->AddComponent<engine::Image>());
    displayGo->SetActive(true);
  }
  engine::GameObject* displayGo = nullptr;
  u_ui_ingame::UUiInGame* ui = nullptr;
};

TEST_F(InGameTest, CountTextsGroupDigitsAndShowZero) {
  struct Case {
    int score, coins;
    const char *scoreText, *coinsText;
  } cases[] = {{0, 0, "0", "0"}, {1234, 7, "1,234", "7"}, {1000000, 1500, "1,000,000", "1,500"}};
  for (const auto& c : cases) {
    director->runnedScore = c.score;
    director->collectedCoins = c.coins;
    // A quarter of a second of game time covers at least one refresh, which copies the counters
    // into the texts.
    RunSeconds(0.25);
    EXPECT_EQ(ui->textScore->text, c.scoreText);
    EXPECT_EQ(ui->textCoins->text, c.coinsText);
    EXPECT_EQ(ui->textAmbars->text, "0");
  }
  // The last case left 1,000,000 on the display, so that is the text a skipped update keeps; this
  // check depends on the order of the cases.
  director->runnedScore = -5;
  RunSeconds(0.25);
  EXPECT_EQ(ui->textScore->text, "1,000,000") << "a negative score leaves the text";
}

TEST_F(InGameTest, MilestoneAfterPassing500AndOnePerRefresh) {
  director->runnedMeters = 500;
  RunSeconds(0.25);
  EXPECT_FALSE(ui->panelCurrentMeters->activeSelf()) << "exactly 500 m is not past it";
  // 1600 m passes 500, 1000 and 1500 in one jump. Each direct call shows the next of them, and the
  // fourth finds 2000 not yet reached and leaves the text as it was.
  director->runnedMeters = 1600;
  ui->UpdateInGameInfo();
  EXPECT_TRUE(ui->panelCurrentMeters->activeSelf());
  EXPECT_EQ(ui->textCurrentMeters->text, "500");
  ui->UpdateInGameInfo();
  EXPECT_EQ(ui->textCurrentMeters->text, "1,000");
  ui->UpdateInGameInfo();
  EXPECT_EQ(ui->textCurrentMeters->text, "1,500");
  ui->UpdateInGameInfo();
  EXPECT_EQ(ui->textCurrentMeters->text, "1,500");
}

TEST_F(InGameTest, MilestoneDuringTheLevelBannerWaitsThreeRealSeconds) {
  ui->panelLevelStarting->SetActive(true);
  director->runnedMeters = 501;
  ui->UpdateInGameInfo();
  EXPECT_FALSE(ui->panelCurrentMeters->activeSelf());
  // Time stops once the milestone is already waiting; the checks at 2.9 s and 3.1 s bracket the
  // three-second wait.
  engine::Time::SetTimeScale(0);
  RunSeconds(2.9);
  EXPECT_FALSE(ui->panelCurrentMeters->activeSelf());
  RunSeconds(0.2);
  EXPECT_TRUE(ui->panelCurrentMeters->activeSelf()) << "the wait counts real time";
  EXPECT_EQ(ui->textCurrentMeters->text, "500");
}

TEST_F(InGameTest, LivesLightOneImagePerLife) {
  const engine::Vec4 off{0, 0, 0, 100.0f / 255.0f}, on{1, 1, 1, 1};
  struct Case {
    int lifes;
    int lit;
  } cases[] = {{0, 0}, {1, 1}, {3, 3}, {7, 3}, {-1, 0}};
  // Counts outside 0 to 3 must not index past the three images: 7 lights all of them and -1 none.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lifes);
    director->collectedLifes = c.lifes;
    ui->SetLifes();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(ui->array_lifesImages[i]->color, i < c.lit ? on : off) << i;
  }
}

TEST_F(InGameTest, LevelBannerShowsTheNextLevelButNotInTheCorridor) {
  director->levelsCompleted = 2;
  ui->ShowStartLevel();
  EXPECT_TRUE(ui->panelLevelStarting->activeSelf());
  EXPECT_EQ(ui->textCurrentLevel->text, "3");
  // Closed by hand first, or the final check could not tell a refused banner from one left open.
  ui->panelLevelStarting->SetActive(false);
  ui->changerGo->SetActive(true);
  ui->ShowStartLevel();
  EXPECT_FALSE(ui->panelLevelStarting->activeSelf());
}

TEST_F(InGameTest, RefreshStopsWhileSwitchedOffAndWhilePaused) {
  RunFrames(1);
  EXPECT_EQ(ui->textCoins->text, "0");
  director->collectedCoins = 4;
  engine::Time::SetTimeScale(0);
  RunSeconds(1);
  EXPECT_EQ(ui->textCoins->text, "0") << "the refresh counts game time";
  engine::Time::SetTimeScale(1);
  RunSeconds(0.25);
  EXPECT_EQ(ui->textCoins->text, "4");
  // With time running but the display switched off, the text keeps 4 although the counter is 9.
  displayGo->SetActive(false);
  director->collectedCoins = 9;
  RunSeconds(1);
  EXPECT_EQ(ui->textCoins->text, "4");
}

TEST_F(ScreensTest, DashGaugeFillsOnceUntilReset) {
  auto* gaugeGo = Obj("Gauge", false);
  auto* gauge = gaugeGo->AddComponent<UiDashFiller>();
  gauge->buttonBoost = Obj("Boost");
  gauge->fillImage = Obj("Fill")->AddComponent<engine::Image>();
  gauge->iconFireImage = Obj("Icon")->AddComponent<engine::Image>();
  // Two steps of 0.6 make 1.2, which shows that the gauge stops at 1.0; one step leaves it short
  // of full.
  gauge->valueToAdd = 0.6f;
  gaugeGo->SetActive(true);
  EXPECT_FALSE(gauge->buttonBoost->activeSelf());
  gauge->AddFill();
  EXPECT_FALSE(gauge->auto_isFilled);
  gauge->AddFill();
  EXPECT_TRUE(gauge->auto_isFilled);
  EXPECT_TRUE(gauge->buttonBoost->activeSelf());
  EXPECT_EQ(gauge->fillImage->fillAmount(), 1.0f);
  // Hidden by hand, so a third AddFill that wrongly filled the gauge again would bring the button
  // back.
  gauge->buttonBoost->SetActive(false);
  gauge->AddFill();
  EXPECT_FALSE(gauge->buttonBoost->activeSelf()) << "filled once until ResetFill";
  gauge->ResetFill();
  EXPECT_EQ(gauge->fillImage->fillAmount(), 0.0f);
  EXPECT_FALSE(gauge->auto_isFilled);
}

// ---- Game over -----------------------------------------------------------------------------

class GameOverTest : public ScreensTest {
 protected:
  // The counters go in first because the screen reads them as it is switched on: the tests check
  // the new-best panel right after Open, with no frame run in between.
  void Open(int score, int meters, int levels, int coins, int ambars, int guards) {
    director->runnedScore = score;
    director->runnedMeters = meters;
    director->levelsCompleted = levels;
    director->collectedCoins = coins;
    director->collectedAmbars = ambars;
    director->enemiesDefeated = guards;
    screenGo = Obj("Final", false);
    screen = screenGo->AddComponent<u_ui_game_over::UUiGameOver>();
    screen->gameplayManRef = director;
    screen->panelNewHighScore = Obj("NewHigh", false);
    screen->textNewHighScore = TextOn("NewHighText");
    screen->panelScores = Obj("Scores", false);
    screen->panelLeader = Obj("Leader", false);
    screen->textScore = TextOn("Score");
    screen->textHighScore = TextOn("High");
    screen->textPaddocks = TextOn("Paddocks");
    screen->textDistance = TextOn("Distance");
    screen->textCoins = TextOn("Coins");
    screen->textAmbars = TextOn("Ambars");
    screen->textGuards = TextOn("Guards");
    screen->myCountRef = screenGo->AddComponent<MyCountToComponent>();
    screenGo->SetActive(true);
  }
  // Opens the file anew, so it sees what was written and not the values prefs holds in memory; -1
  // stands for a missing key.
  int OnDisk(const std::string& key) {
    engine::TypedStore file(engine::Paths::DataFile("progress.db"));
    return file.GetInt(key, -1);
  }
  engine::GameObject* screenGo = nullptr;
  u_ui_game_over::UUiGameOver* screen = nullptr;
};

TEST_F(GameOverTest, FirstRunEverSetsTheRecordsAndBanksTheRun) {
  RunFrames(1);
  // The run must add to what the store already holds, so the starting amounts are read rather than
  // taken as 0.
  const int coinsBefore = prefs->CheckItemsCoins();
  const int ambarsBefore = prefs->CheckItemsAmbars();
  Open(1200, 350, 2, 40, 3, 5);
  EXPECT_TRUE(screen->panelNewHighScore->activeSelf());
  EXPECT_EQ(screen->textNewHighScore->text, "1,200");
  EXPECT_EQ(prefs->CheckRecordScore(), 1200);
  EXPECT_FALSE(screen->panelScores->activeSelf()) << "the scene ends the new-best step";

  // The step that follows the new-best panel is called by hand. Open has already set the record
  // score; the other records and the totals are checked after this call.
  screen->ShowFinalPanels();
  EXPECT_FALSE(screen->panelNewHighScore->activeSelf());
  EXPECT_TRUE(screen->panelScores->activeSelf());
  EXPECT_TRUE(screen->panelLeader->activeSelf());
  // The score starts blank; StartCounter is what rolls it up to the final number.
  EXPECT_EQ(screen->textScore->text, " ");
  EXPECT_EQ(screen->textHighScore->text, "1,200");
  EXPECT_EQ(screen->textPaddocks->text, "2");
  EXPECT_EQ(screen->textDistance->text, "350m");
  EXPECT_EQ(screen->textCoins->text, "40");
  EXPECT_EQ(screen->textAmbars->text, "3");
  EXPECT_EQ(screen->textGuards->text, "5");
  EXPECT_EQ(prefs->CheckRecordMeters(), 350);
  EXPECT_EQ(prefs->CheckRecordLevels(), 2);
  EXPECT_EQ(prefs->CheckTotalDistanceRunned(), 350);
  EXPECT_EQ(prefs->CheckItemsCoins(), coinsBefore + 40);
  EXPECT_EQ(prefs->CheckItemsAmbars(), ambarsBefore + 3);
  // The interstitial was asked for after the run was added to the lifetime distance.
  EXPECT_EQ(ads->auto_totalDistanceRunned, 350);
}

TEST_F(GameOverTest, EqualScoreIsNoNewRecordAndZeroesRead0) {
  RunFrames(1);
  prefs->SetRecordScore(800);
  prefs->SetRecordMeters(900);
  prefs->SetRecordLevels(4);
  // A score has to be above the stored 800 to count as new, so the new-best step is skipped and
  // Open alone brings up the results. The zeros must not lower the stored 900 m and 4 levels.
  Open(800, 0, 0, 0, 0, 0);
  EXPECT_FALSE(screen->panelNewHighScore->activeSelf());
  EXPECT_TRUE(screen->panelScores->activeSelf()) << "the results come at once";
  EXPECT_EQ(prefs->CheckRecordScore(), 800);
  EXPECT_EQ(prefs->CheckRecordMeters(), 900);
  EXPECT_EQ(prefs->CheckRecordLevels(), 4);
  EXPECT_EQ(screen->textDistance->text, "0m");
  EXPECT_EQ(screen->textCoins->text, "0");
  EXPECT_EQ(screen->textPaddocks->text, "0");
  EXPECT_EQ(screen->textHighScore->text, "800");
}

TEST_F(GameOverTest, RollUpSavesTheFileTwoSecondsLater) {
  RunFrames(1);
  prefs->SetTotalDistanceRunned(650);
  // Writes 650 to the file as a known starting point; the run's 100 m then make 750 in memory
  // while the file still holds 650.
  prefs->SaveData();
  Open(300, 100, 1, 12, 0, 0);
  screen->ShowFinalPanels();
  EXPECT_EQ(prefs->CheckTotalDistanceRunned(), 750);
  // Starts both the score's roll and the two-second wait before the save, which the checks at 1.9
  // s and 2.1 s bracket.
  screen->StartCounter();
  engine::Time::SetTimeScale(0);  // the save's wait counts real time
  RunSeconds(1.9);
  EXPECT_EQ(OnDisk("st_tdr"), 650) << "banked in memory, not yet written";
  RunSeconds(0.2);
  EXPECT_EQ(OnDisk("st_tdr"), 750);
  EXPECT_EQ(OnDisk("it_c"), prefs->CheckItemsCoins());
  engine::Time::SetTimeScale(1);
  RunSeconds(2.1);
  EXPECT_EQ(screen->textScore->text, "300") << "the roll ends on the final score";
}

}  // namespace
