// The tester panel: who may open it, the forced settings and their rows, the probes of the
// cloud and the game service, and a forced level type reaching the next run.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "game/devtools/MyTesters.h"
#include "game/devtools/TesterDropdown.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/run/UGameplayManager.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/TesterPanel.h"
#include "game/services/Brimo_GameServices.h"
#include "services/ServicesFixture.h"

namespace {

class TesterPanelTest : public ServicesTest {
 protected:
  /// The game manager, signed in when the switches allow, and the panel on a canvas.
  void Build(const char* testers = R"(["local-player"])") {
    sdk::ServiceConfig::Set("native.testers", testers);
    gm = MakeGameManager();
    RunUntil([] { return GameServicesOf()->IsSignedIn(); }, 1.5);
    panel = scenes::BuildTesterPanel(engine::ui::Canvas("MenuCanvas"));
  }
  bool Shown(engine::GameObject* o) const { return o && o->activeSelf(); }
  GameManager* gm = nullptr;
  MyTesters* panel = nullptr;
};

constexpr const char* kWindow = "MenuCanvas/PanelTesters/Window";

TEST_F(TesterPanelTest, OpensOnlyForASignedInTesterOfTheConfiguredList) {
  struct Case {
    const char* testers;
    bool signedIn;
    bool opens;
  } cases[] = {
      {R"(["local-player"])", true, true},       {R"([])", true, false},
      {R"(["someone-else"])", true, false},      {R"(["local-player"])", false, false},
      {R"(["", "local-player"])", false, false},  // an empty id never opens it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.testers << " signed in " << c.signedIn);
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    sdk::ServiceConfig::Set("native.signed_in", c.signedIn);
    Build(c.testers);
    panel->OnClickTesters();
    EXPECT_EQ(Shown(panel->panelTesters), c.opens);
    EXPECT_EQ(panel->currentTab(), c.opens ? 0 : -1);
    // The destructive cloud operations are refused to anyone else, whatever shows the panel.
    gm->obscuredPrefsRef->cloudStringData.clear();
    panel->SetCloudData();
    EXPECT_EQ(gm->obscuredPrefsRef->cloudStringData.empty(), !c.opens);
  }
}

TEST_F(TesterPanelTest, ModeRowsShowTheForcedChoiceOnlyForForceOne) {
  Build();
  panel->OnClickTesters();
  Tap(std::string(kWindow) + "/TabLevels");
  EXPECT_EQ(panel->currentTab(), 1);
  EXPECT_FALSE(Shown(panel->normalForceGo));
  const std::string next = std::string(kWindow) + "/Tabs/Levels/NormalMode/Next";
  Tap(next);
  EXPECT_EQ(gm->normalMode, NormalMode::ForceOneLevel);
  EXPECT_TRUE(Shown(panel->normalForceGo));
  Tap(next);
  EXPECT_EQ(gm->normalMode, NormalMode::ForceRandomLevel);
  EXPECT_FALSE(Shown(panel->normalForceGo));
  // A value the enum does not know changes nothing.
  panel->bossModeDd->SetValue(7);
  EXPECT_EQ(gm->bossMode, BossMode::Auto);
  EXPECT_EQ(panel->bossModeDd->value(), 0);  // refreshed from the game manager
}

TEST_F(TesterPanelTest, TheForcedCharacterRefreshesItsRowAndReEnteringTheTabItsChoice) {
  Build();
  panel->OnClickTesters();
  panel->SwitchTestersMenuTo(2);
  panel->playerModeDd->SetValue(1);
  EXPECT_EQ(gm->playerMode, PlayerMode::ForcePlayer);
  EXPECT_TRUE(Shown(panel->playerForceGo));
  gm->playerToForce = 0;
  panel->playerForceDd->SetValue(4);
  EXPECT_EQ(gm->playerToForce, 4);
  gm->playerToForce = 6;  // changed elsewhere: the dropdown keeps its own value ...
  panel->SetForcePlayer();
  EXPECT_EQ(gm->playerToForce, 4);
  gm->playerToForce = 6;
  panel->SwitchTestersMenuTo(0);
  panel->SwitchTestersMenuTo(2);  // ... until the tab is entered again
  EXPECT_EQ(panel->playerForceDd->value(), 6);
}

TEST_F(TesterPanelTest, SwitchingTabsStopsTheProbeOfTheOtherTab) {
  Build();
  panel->OnClickTesters();
  panel->SwitchTestersMenuTo(3);
  RunFrames(2);
  EXPECT_TRUE(panel->IsCalling("CheckForCloud"));
  EXPECT_EQ(panel->textCloudDataType->text, "Datos en la nube: ");
  // No cloud store is installed in this test: the probe says so.
  EXPECT_EQ(panel->textCloudStatus->text, "No");
  EXPECT_EQ(panel->textCloudDataConsole->text, "Not connected to cloud");
  panel->SwitchTestersMenuTo(4);
  EXPECT_FALSE(panel->IsCalling("CheckForCloud"));
  EXPECT_TRUE(panel->IsCalling("CheckForGameServices"));
  RunFrames(2);
  EXPECT_EQ(panel->textGameServicesStatus->text, "Yes");
  panel->TestersLoadLeaderData(0);
  EXPECT_EQ(panel->textLeaderboardName->text, "Leaderboard name: TopScores");
  EXPECT_EQ(panel->textLeaderboardConsole->text, "Console: ");
  panel->OnTestersExit();
  EXPECT_FALSE(panel->IsCalling("CheckForGameServices"));
  EXPECT_FALSE(Shown(panel->panelTesters));
}

TEST_F(TesterPanelTest, AForcedLevelTypeReachesTheNextRun) {
  Build();
  panel->OnClickTesters();
  Tap(std::string(kWindow) + "/TabLevels");
  const std::string next = std::string(kWindow) + "/Tabs/Levels/GameMode/Next";
  for (int i = 0; i < 3; ++i)
    Tap(next);
  ASSERT_EQ(gm->gameplayMode, GameplayMode::ForceBoss);
  RegisterGameplayScene();
  engine->LoadSceneNow(kGameplayScene);
  RunFrames(2);
  auto* d = engine::FindObjectOfType<u_gameplay_manager::UGameplayManager>(true);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->auto_currentLevelType, "boss");
}

}  // namespace
