// The revive offer: which way to revive it offers, the revives left, the amber price P, 2P,
// 6P shown as charged, and one answer per opening.

#include "AdsFixture.h"

#include "engine/tweens/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/run/UGameplayManager.h"
#include "game/screens/UUiResurrect.h"

namespace {

using u_gameplay_manager::UGameplayManager;
using u_ui_resurrect::UUiResurrect;

class ReviveTest : public AdsTest {
 protected:
  // Builds both objects inactive and fills in their references first, so nothing is offered until
  // Open() switches the panel on. The first test also calls it by hand for each row, which
  // replaces all four pointers below with fresh objects.
  void SetUp() override {
    director = engine::GameObject::Create("GameplayManager");
    director->SetActive(false);
    d = director->AddComponent<UGameplayManager>();
    d->myCanvasFinal = engine::GameObject::Create("CanvasFinal");
    d->myCanvasFinal->SetActive(false);
    panel = engine::GameObject::Create("PanelSaveMe");
    panel->SetActive(false);
    r = panel->AddComponent<UUiResurrect>();
    r->gameplayManagerRef = d;
    d->panelSaveMe = panel;
    auto text = [&](const char* name) {
      return engine::GameObject::Create(name, &panel->transform())->AddComponent<engine::Text>();
    };
    r->textKeepRunning = engine::GameObject::Create("KeepRunning", &panel->transform());
    r->textCongrats = engine::GameObject::Create("Congrats", &panel->transform());
    r->saveMeCurrentScoreText = text("Score");
    r->saveMeScoreRecordText = text("Best");
    r->textAmbars = text("Price");
    r->button_AD = engine::GameObject::Create("ButtonAd", &panel->transform());
    r->button_Ambars = engine::GameObject::Create("ButtonAmbars", &panel->transform());
    // Icon k and mark k belong together by index; the icon test reads both lists side by side.
    for (int i = 0; i < 3; ++i) {
      auto* icon = engine::GameObject::Create("Dna", &panel->transform());
      r->array_saveMeDnas.push_back(icon->AddComponent<engine::CanvasGroup>());
      r->array_saveMeHearts.push_back(engine::GameObject::Create("Mark", &panel->transform()));
    }
    // The starting price. Successive revives multiply it by 2, 3 and 4: 10, 20, 60, then 240.
    r->revivePriceAmbars = 10;
  }
  // The panel goes off before it goes on, so a second call in the same test counts as a new
  // opening. The final canvas is hidden too, otherwise GameOver() could report the result of an
  // earlier opening.
  void Open() {
    panel->SetActive(false);
    d->myCanvasFinal->SetActive(false);
    panel->SetActive(true);
  }
  bool GameOver() const { return d->myCanvasFinal->activeSelf(); }

  engine::GameObject* director = nullptr;
  engine::GameObject* panel = nullptr;
  UGameplayManager* d = nullptr;
  UUiResurrect* r = nullptr;
};

// The amber comparison is strict: at a price of 10, holding 11 offers the button while holding
// exactly 10 ends the run.
TEST_F(ReviveTest, TheOfferShowsTheAdElseAmbersAboveThePriceElseEndsTheRun) {
  struct {
    const char* name;
    bool adLoaded;
    int ambars;
    bool adButton, amberButton, gameOver;
  } cases[] = {
      {"ad loaded, plenty of ambers", true, 500, true, false, false},
      {"no ad, one amber above the price", false, 11, false, true, false},
      {"no ad, ambers equal to the price", false, 10, false, false, true},
      {"no ad, no ambers", false, 0, false, false, true},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    RestartQuick();
    // The fill setting has to be in place before BuildLayer(), because the layer requests its ads
    // while the frames below run.
    sdk::ServiceConfig::Set("ads.rewarded.fill", c.adLoaded);
    SetUp();
    BuildLayer();
    // Gives the ad request time to be answered; the panel chooses its button at the moment it
    // opens.
    RunSeconds(0.5);
    prefs->SetTheAs(c.ambars);
    Open();
    EXPECT_EQ(r->button_AD->activeSelf(), c.adButton);
    EXPECT_EQ(r->button_Ambars->activeSelf(), c.amberButton);
    EXPECT_EQ(GameOver(), c.gameOver);
  }
}

// Lit icons are three minus the revives used, so one used leaves two at full alpha and one at 0.3.
TEST_F(ReviveTest, RevivesLeftAreLitIconsAndScoresAreCompared) {
  BuildLayer();
  prefs->SetRecordScore(500);
  struct {
    int used;
    int lit;
  } cases[] = {{0, 3}, {1, 2}, {2, 1}};
  for (auto c : cases) {
    d->resuCounter = c.used;
    d->runnedScore = 500;  // equal to the best: keep running, the best is highlighted
    Open();
    int lit = 0;
    for (int k = 0; k < 3; ++k) {
      const bool on = r->array_saveMeDnas[k]->alpha() == 1.0f;
      // The mark is shown exactly when its icon is at full alpha.
      EXPECT_EQ(r->array_saveMeHearts[k]->activeSelf(), on);
      if (!on) {
        EXPECT_FLOAT_EQ(r->array_saveMeDnas[k]->alpha(), 0.3f);
      }
      lit += on;
    }
    EXPECT_EQ(lit, c.lit) << c.used;
    EXPECT_TRUE(r->textKeepRunning->activeSelf());
    EXPECT_FALSE(r->textCongrats->activeSelf());
    EXPECT_EQ(r->saveMeScoreRecordText->color, r->colorYellow);
  }
  // A run with no score leaves the text empty instead of showing a zero.
  d->runnedScore = 0;
  Open();
  EXPECT_EQ(r->saveMeCurrentScoreText->text, "");
}

TEST_F(ReviveTest, AmberRevivesCost10Then20Then60AndTheButtonShowsThePriceCharged) {
  sdk::ServiceConfig::Set("ads.rewarded.fill", false);
  BuildLayer();
  RunSeconds(0.5);
  prefs->SetTheAs(1000);
  int held = 1000;
  // The balance goes 1000, 990, 970, 910. The label is read before the tap, so it must already
  // hold the price about to be taken.
  for (int price : {10, 20, 60}) {
    Open();
    ASSERT_TRUE(r->button_Ambars->activeSelf());
    EXPECT_EQ(r->textAmbars->text, std::to_string(price));
    r->OnClickAmbars();
    r->OnClickAmbars();  // a double tap pays once
    held -= price;
    EXPECT_EQ(prefs->CheckItemsAmbars(), held);
  }
  EXPECT_EQ(d->resuCounter, 3);
  // 60 times 4: the price is already raised for a fourth revive.
  EXPECT_EQ(r->revivePriceAmbars, 240);
}

TEST_F(ReviveTest, ADoubleTapOnTheAdButtonAsksForOneAd) {
  BuildReady();
  // Ties the fixture's manager to this director, whose revive count is checked after the ad.
  gm->auto_gameplayManagerGO = director;
  Open();
  ASSERT_TRUE(r->button_AD->activeSelf());
  r->OnClickAd();
  RunFrames(2);
  // The second tap comes while the first ad is still unfinished. It must neither end the run nor
  // add a second revive, so the count below is 1.
  r->OnClickAd();
  RunFrames(2);
  EXPECT_FALSE(GameOver());
  WatchToEnd();
  EXPECT_EQ(d->resuCounter, 1);
  EXPECT_FALSE(GameOver());
}

}  // namespace
