// The custom leaderboard panel on the local backend: the records it submits, its texts, short
// and missing boards, failed lists, the avatars in row order and answers that arrive late.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/services/Brimo_GameServices.h"
#include "game/services/UUiCustomLeaderboard.h"
#include "sdk/native/GameServices.h"
#include "services/ServicesFixture.h"

namespace {

using u_ui_custom_leaderboard::UUiCustomLeaderboard;

// Builds the leaderboard panel by hand, with stand-alone texts, images and tabs, and runs it
// against the local game services. A test makes the panel with Build, sets the player's records,
// switches the panel on so that it submits them and lists the boards, then presses tabs and reads
// the rows. Answers come over later frames, so checks follow a wait.
class CustomLeaderboardTest : public ServicesTest {
 protected:
  /// The game manager (signed in when the switches allow) and a panel with three tabs.
  void Build() {
    gm = MakeGameManager();
    // The wait ends at sign-in or after 1.5 s; the test that never signs in uses up the full time
    // and goes on.
    RunUntil([] { return GameServicesOf()->IsSignedIn(); }, 1.5);
    panel = engine::GameObject::Create("Leaderboard");
    // Kept inactive while the fields are filled, so the component's opening code finds its wiring,
    // and a test can still set records or services before it switches the panel on.
    panel->SetActive(false);
    board = panel->AddComponent<UUiCustomLeaderboard>();
    board->leaderIdScores = "board_best_score";
    board->leaderIdDistance = "board_best_distance";
    board->leaderIdLevels = "board_best_levels";
    board->iconDefaultTexture = engine::Sprite::FromPixels("Default", 1, 1, {1, 2, 3, 255});
    board->spriteButtSelected = engine::Sprite::FromPixels("On", 1, 1, {0, 0, 0, 255});
    board->spriteButtDeselected = engine::Sprite::FromPixels("Off", 1, 1, {9, 9, 9, 255});
    board->textMyName = Child("MyName")->AddComponent<engine::Text>();
    board->textMyRank = Child("MyRank")->AddComponent<engine::Text>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* tab = Child("Tab" + std::to_string(i));
      board->array_leaderButtonsGo.push_back(tab);
      board->array_leaderButtonsImages.push_back(tab->AddComponent<engine::Image>());
    }
    for (int i = 0; i < UUiCustomLeaderboard::kRows; ++i) {
      board->array_textsLeaderNames.push_back(Child("Name")->AddComponent<engine::Text>());
      board->array_textsLeaderScores.push_back(Child("Score")->AddComponent<engine::Text>());
      board->array_imagesLeaderAvatars.push_back(Child("Avatar")->AddComponent<engine::RawImage>());
    }
  }
  engine::GameObject* Child(const std::string& name) {
    return engine::GameObject::Create(name, &panel->transform());
  }
  // The condition is never true, so this runs the full 2 s and lets pending answers arrive. It
  // also suits tests that expect nothing to happen.
  void Settle() {
    RunUntil([] { return false; }, 2.0);
  }
  int TabsShown() const {
    int n = 0;
    for (auto* tab : board->array_leaderButtonsGo)
      n += tab->activeSelf();
    return n;
  }
  GameManager* gm = nullptr;
  engine::GameObject* panel = nullptr;
  UUiCustomLeaderboard* board = nullptr;
};

TEST_F(CustomLeaderboardTest, SubmitsTheRecordsAndShowsTheirTexts) {
  Build();
  MyObscuredPrefs* prefs = gm->obscuredPrefsRef.get();
  prefs->SetRecordScore(12345);
  // A record of 0 is still submitted, as the three sent scores below show; its row text is the
  // bare unit "m" because the number part is empty.
  prefs->SetRecordMeters(0);
  prefs->SetRecordLevels(7);
  panel->SetActive(true);
  Settle();
  ASSERT_EQ(TabsShown(), 3);
  struct Case {
    int tab;
    const char* value;
  } cases[] = {{0, "12,345"}, {1, "m"}, {2, "7"}};  // 0 writes nothing: tab 1 reads "m"
  // The tabs are pressed in turn on one open panel, so each pass also shows that the rows of the
  // tab before were replaced.
  for (const Case& c : cases) {
    board->OnClickOnLeaders(c.tab);
    Settle();
    SCOPED_TRACE(c.tab);
    EXPECT_EQ(board->textMyName->text, "Player");
    EXPECT_EQ(board->textMyRank->text, "# 1");
    EXPECT_EQ(board->array_textsLeaderNames[0]->text, "Player");
    EXPECT_EQ(board->array_textsLeaderScores[0]->text, c.value);
    EXPECT_NE(board->array_imagesLeaderAvatars[0]->texture, board->iconDefaultTexture);
    // One player on this machine: the other nine rows keep their reset look.
    for (int i = 1; i < UUiCustomLeaderboard::kRows; ++i) {
      EXPECT_EQ(board->array_textsLeaderNames[i]->text, "-");
      EXPECT_EQ(board->array_textsLeaderScores[i]->text, "-");
      EXPECT_EQ(board->array_imagesLeaderAvatars[i]->texture, board->iconDefaultTexture);
    }
    EXPECT_EQ(board->array_leaderButtonsImages[c.tab]->sprite, board->spriteButtSelected);
    // The remainder wraps round: for tab 2 it looks at tab 0, which was selected two passes
    // earlier and must have gone back to the deselected sprite.
    EXPECT_EQ(board->array_leaderButtonsImages[(c.tab + 1) % 3]->sprite,
              board->spriteButtDeselected);
  }
  const auto& sent = GameServicesOf()->submittedScores();
  // Still three after three tab presses: the scores go out when the panel opens, and choosing a
  // tab sends nothing more.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].leaderboardId, "board_best_score");
  EXPECT_EQ(sent[0].score, 12345);
  EXPECT_EQ(sent[2].leaderboardId, "board_best_levels");
}

TEST_F(CustomLeaderboardTest, AFailedListLeavesTheTabsHiddenAndTheRowsReset) {
  // Has to come before Build, because the game manager tries to sign in while Build waits.
  sdk::ServiceConfig::Set("native.signed_in", false);
  Build();  // a game manager that never signs in
  panel->SetActive(true);
  Settle();
  EXPECT_EQ(TabsShown(), 0);
  EXPECT_EQ(board->textMyName->text, "user");
  EXPECT_EQ(board->textMyRank->text, "# ");
  EXPECT_EQ(board->array_textsLeaderScores[0]->text, "-");
  EXPECT_FALSE(board->lastError.empty());
}

TEST_F(CustomLeaderboardTest, OnlyTheTabsOfListedBoardsShowAndOtherTabsDoNothing) {
  Build();
  // Set after sign-in but before the opening, which is when the panel asks for the list. With one
  // board listed, just its tab may show.
  sdk::ServiceConfig::Set("native.leaderboards",
                          R"([{"id": "board_best_score", "title": "Best score"}])");
  panel->SetActive(true);
  Settle();
  EXPECT_EQ(TabsShown(), 1);
  board->OnClickOnLeaders(2);  // no such board: the rows reset, nothing is asked
  Settle();
  // -1 stands for no selected tab; a press on an unlisted board must not leave index 2 behind.
  EXPECT_EQ(board->selectedTab(), -1);
  EXPECT_EQ(board->array_textsLeaderNames[0]->text, "-");
}

TEST_F(CustomLeaderboardTest, ALaterTabDropsTheAnswersOfTheEarlierOne) {
  Build();
  gm->obscuredPrefsRef->SetRecordScore(500);
  gm->obscuredPrefsRef->SetRecordMeters(900);
  panel->SetActive(true);
  Settle();
  // No frame runs between the two presses, so both requests are open at once. The records 500 and
  // 900 differ so that the row text tells whose answer was used.
  board->OnClickOnLeaders(0);
  board->OnClickOnLeaders(1);  // before tab 0's answer
  Settle();
  EXPECT_EQ(board->selectedTab(), 1);
  EXPECT_EQ(board->array_textsLeaderScores[0]->text, "900m");
  // A tab pressed while the avatars load: the old chain stops, the new rows get theirs.
  board->OnClickOnLeaders(0);
  // Stops as soon as the score text is in, without settling, so that the next press falls while
  // the avatar chain of tab 0 may still be running.
  RunUntil([&] { return board->array_textsLeaderScores[0]->text == "500"; });
  board->OnClickOnLeaders(1);
  Settle();
  EXPECT_EQ(board->array_textsLeaderScores[0]->text, "900m");
  // The board has one entry, so one avatar is counted; a count carried over from the stopped chain
  // would make it 2.
  EXPECT_EQ(board->imagesCounter, 1);
}

TEST_F(CustomLeaderboardTest, WithoutAnEntryOfThePlayerTheOwnRowKeepsItsResetTexts) {
  Build();
  // Another legacy id: the stored entries are someone else's.
  gm->obscuredPrefsRef->SetRecordScore(300);
  panel->SetActive(true);
  Settle();
  // Changed after the opening has stored the score of 300 under the old id. The board then still
  // lists that entry in row 0, but no entry matches the player, so the own name and rank keep
  // "user" and "# ".
  sdk::ServiceConfig::Set("native.player_legacy_id", "somebody-else");
  board->OnClickOnLeaders(0);
  Settle();
  EXPECT_EQ(board->textMyName->text, "user");
  EXPECT_EQ(board->textMyRank->text, "# ");
  EXPECT_EQ(board->array_textsLeaderScores[0]->text, "300");
}

}  // namespace
