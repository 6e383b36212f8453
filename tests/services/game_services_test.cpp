// The game-services wrapper and the achievement rules on the local backend: sign-in once per
// process, unlocks only when signed in and only once accepted, the thresholds and zone rules.

#include <set>

#include "engine/core/Scene.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/services/Brimo_GameServices.h"
#include "game/services/MyAchievementsHelper.h"
#include "sdk/native/GameServices.h"
#include "services/ServicesFixture.h"

namespace {

// Works on the services and achievement rules that come with a game manager. A test waits for
// sign-in, calls a rule or a service method, lets the answers arrive and then compares the
// accepted unlocks, the number of reports sent or the log. Reports are counted when sent and
// unlocks when accepted, which is why the two are checked apart.
class GameServicesTest : public ServicesTest {
 protected:
  void SetUp() override {
    gm = MakeGameManager();
    services = GameServicesOf();
    rules = AchievementsOf();
    ASSERT_NE(services, nullptr);
    ASSERT_NE(rules, nullptr);
  }
  bool SignIn() {
    // Waits for the avatar too, since it arrives after the sign-in; the result is false if either
    // is missing when the time runs out.
    return RunUntil([&] { return services->IsSignedIn() && services->imageAvatar; });
  }
  // Lets a full second pass before reading, because an id enters the set when its answer arrives
  // and not when it is sent.
  std::set<std::string> Unlocked() {
    RunUntil([&] { return false; }, 1.0);  // every answer is in
    return services->unlockedAchievements();
  }
  GameManager* gm = nullptr;
  Brimo_GameServices* services = nullptr;
  MyAchievementsHelper* rules = nullptr;
};

TEST_F(GameServicesTest, SignsInOncePerProcessAndFillsThePlayer) {
  ASSERT_TRUE(SignIn());
  EXPECT_EQ(services->playerId, "local-player");
  EXPECT_EQ(services->playerName, "Player");
  EXPECT_TRUE(engine::Log::Contains("Auth status: Authenticated"));
  // Scene changes keep the game manager and its player: no second sign-in.
  engine::Log::ResetCounts();
  engine::SceneManager::Register("Empty", [](engine::Scene&) {});
  for (int i = 0; i < 2; ++i) {
    engine::SceneManager::LoadScene("Empty");
    RunUntil([] { return false; }, 1.0);
  }
  EXPECT_EQ(GameServicesOf(), services);
  EXPECT_EQ(services->playerId, "local-player");
  // The log was cleared after the first sign-in, so this line could come only from a second one
  // during the two scene loads.
  EXPECT_FALSE(engine::Log::Contains("Received auth status change event"));
}

// Uses the base fixture, because the SetUp of the other one would make a game manager before the
// failure is configured.
TEST_F(ServicesTest, SignInFailuresLeaveThePlayerEmpty) {
  struct Case {
    const char* key;
    const char* logged;
  } cases[] = {
      {"native.available", nullptr},  // never tried
      {"native.signed_in", "Failed login with error : Sign-in was cancelled."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    engine::Log::ResetCounts();
    // Set before the game manager is made, so that its first sign-in attempt already meets the
    // failure.
    sdk::ServiceConfig::Set(c.key, false);
    MakeGameManager();
    Brimo_GameServices* services = GameServicesOf();
    ASSERT_NE(services, nullptr);
    RunUntil([] { return false; }, 1.5);
    EXPECT_FALSE(services->IsSignedIn());
    EXPECT_EQ(services->playerId, "");
    EXPECT_EQ(services->imageAvatar, nullptr);
    if (c.logged) {
      EXPECT_TRUE(engine::Log::Contains(c.logged));
    }
    // Unlocks are refused before anything is sent.
    services->UnlockAchievement("ach_score_master_1");
    EXPECT_TRUE(engine::Log::Contains("Player must be authenticated"));
    // The refusal happens on this side: not even a report that would fail may go out.
    EXPECT_EQ(services->achievementReportsSent(), 0);
  }
}

TEST_F(GameServicesTest, AvatarErrorLeavesTheAvatarMissing) {
  sdk::ServiceConfig::Set("native.avatar_error", true);
  // The SignIn helper would not do here, as it waits for an avatar that never comes.
  RunUntil([&] { return services->IsSignedIn(); });
  RunUntil([&] { return false; }, 1.0);
  EXPECT_TRUE(services->IsSignedIn());
  EXPECT_EQ(services->imageAvatar, nullptr);
  EXPECT_TRUE(engine::Log::Contains("Failed load avatar image : "));
}

TEST_F(GameServicesTest, ThresholdFamiliesUnlockFromEqualValuesOn) {
  ASSERT_TRUE(SignIn());
  using Check = void (*)(MyAchievementsHelper&, int);
  // Lambdas without captures convert to plain function pointers, so one table can drive all five
  // families.
  const Check score = [](MyAchievementsHelper& r, int v) { r.CheckScoreMaster(v); };
  const Check distance = [](MyAchievementsHelper& r, int v) { r.CheckDistanceRunner(v); };
  const Check coins = [](MyAchievementsHelper& r, int v) { r.CheckCoinCollector(v); };
  const Check guards = [](MyAchievementsHelper& r, int v) { r.CheckGuardsNeutralizer(v); };
  const Check levels = [](MyAchievementsHelper& r, int v) { r.CheckPaddocksVisitor(v); };
  struct Case {
    Check check;
    int value;
    std::set<std::string> expected;
  };
  // The values sit at or near the limits: 9,999 unlocks nothing while 10,000 does. A higher value
  // also unlocks the lower steps, so 2,000 coins give three ids at once.
  const Case cases[] = {
      {score, 9999, {}},
      {score, 10000, {"ach_score_master_1"}},
      {distance, 5000, {"ach_distance_runner_1", "ach_distance_runner_2"}},
      {coins, 2000, {"ach_coin_collector_1", "ach_coin_collector_2", "ach_coin_collector_3"}},
      {guards, 49, {"ach_guards_neutralizer_1"}},
      {levels, 4, {}},
  };
  std::set<std::string> expected;
  for (const Case& c : cases) {
    c.check(*rules, c.value);
    // Unlocks stay for the whole test, so the expected set grows along with them. Comparing the
    // full set also catches an id unlocked by the wrong family.
    expected.insert(c.expected.begin(), c.expected.end());
    EXPECT_EQ(Unlocked(), expected) << "value " << c.value;
  }
}

TEST_F(GameServicesTest, AnAcceptedAchievementIsNotSentAgain) {
  ASSERT_TRUE(SignIn());
  // The run display checks every 2 s: three checks, two ids reached.
  for (int i = 0; i < 3; ++i) {
    // 60,000 reaches two steps. Three checks would make six reports if accepted ids were sent
    // again; the count must stay at 2.
    rules->CheckScoreMaster(60000);
    RunUntil([] { return false; }, 2.0);
  }
  EXPECT_EQ(services->achievementReportsSent(), 2);
  EXPECT_EQ(services->unlockedAchievements().size(), 2u);
  // Two checks before the first answer still send once.
  rules->CheckScoreMaster(250000);
  rules->CheckScoreMaster(250000);
  // Read without running a frame, so the first report is still unanswered: 250,000 adds one new
  // step, and an id on its way must be held back just like an accepted one.
  EXPECT_EQ(services->achievementReportsSent(), 3);
  // A report the service refused (unknown id) may be tried again.
  services->UnlockAchievement("no_such_achievement");
  // The refusal has to arrive before the second try; until then the id counts as on its way and
  // would be held back. Both tries are sent, which takes the count from 3 to 5.
  RunUntil([] { return false; }, 1.0);
  services->UnlockAchievement("no_such_achievement");
  EXPECT_EQ(services->achievementReportsSent(), 5);
}

TEST_F(GameServicesTest, ZoneOwnerLevelTypeLevelAndTeamRules) {
  ASSERT_TRUE(SignIn());
  MyObscuredPrefs* prefs = gm->obscuredPrefsRef.get();
  // None of these four calls may unlock anything: a zone not owned, an unknown zone and two level
  // types without an achievement.
  rules->CheckPaddocksOwner("qz1_brachi");  // not owned
  rules->CheckPaddocksOwner("qz1_nowhere");
  rules->CheckGameChanger("corridor");
  rules->CheckGameChanger("Boss");
  EXPECT_TRUE(Unlocked().empty());
  prefs->SetOwnedZone("qz1_valley", false);  // the start zone counts whatever the store says
  rules->CheckPaddocksOwner("qz1_valley");
  prefs->SetOwnedZone("qz1_dilo", true);
  rules->CheckPaddocksOwner("qz1_dilo");
  rules->CheckGameChanger("stampede");
  EXPECT_EQ(Unlocked(), (std::set<std::string>{"ach_zone_owner_1", "ach_zone_owner_3",
                                               "ach_game_changer_stampede"}));
  // Player level 1 + the twelve fence levels; owned characters of the catalogue.
  prefs->SetZoneLevelLeft("qz1_brachi", 3);
  prefs->SetZoneLevelMid("qz1_brachi", 1);
  rules->CheckLevelUp();
  EXPECT_EQ(rules->auto_currentMultiplier, 5);
  prefs->SetPlayerOwned("bull", true);
  prefs->SetPlayerOwned("pig", true);
  rules->CheckTeamPlayer();
  const int owned = rules->auto_counterOwnedPlayers;
  EXPECT_GE(owned, 2);
  std::set<std::string> got = Unlocked();
  EXPECT_TRUE(got.count("ach_level_up_1"));
  // The number of characters owned from the start is left open, so the expected result follows the
  // counted total: the first team step needs three.
  EXPECT_EQ(got.count("ach_team_player_1"), owned >= 3 ? 1u : 0u);
}

TEST_F(GameServicesTest, ScoresAreSubmittedWithTheirOutcome) {
  ASSERT_TRUE(SignIn());
  services->SubmitScore("no_such_board", 1234);
  services->SubmitScore("board_best_score", 4321);
  RunUntil([] { return false; }, 1.0);
  // A failed submission is recorded too, in the order of the calls, and its outcome is filled in
  // once the answer has arrived.
  ASSERT_EQ(services->submittedScores().size(), 2u);
  EXPECT_EQ(services->submittedScores()[0].outcome, "Unknown leaderboard id 'no_such_board'.");
  EXPECT_EQ(services->submittedScores()[1].outcome, "ok");
  EXPECT_TRUE(engine::Log::Contains("Request to submit score finished successfully."));
  EXPECT_TRUE(engine::Log::Contains("Request to submit score failed with error: "));
}

TEST_F(GameServicesTest, AFamilyWhoseListsDoNotPairIsLeftOut) {
  // Two ids against one threshold cannot be paired, so both lists must end up empty rather than be
  // cut to one entry. The second family pairs one to one and has to survive its neighbour's
  // failure.
  nlohmann::json rulesJson = {{"score_master", {{"ids", {"a", "b"}}, {"thresholds", {1}}}},
                              {"paddocks_owner", {{"ids", {"z"}}, {"zones", {"qz1_valley"}}}}};
  rules->Configure(rulesJson);
  EXPECT_TRUE(rules->array_scoreMasterIds.empty());
  EXPECT_TRUE(rules->array_scoreToReach.empty());
  EXPECT_EQ(rules->array_paddocksOwnerIds, std::vector<std::string>{"z"});
  EXPECT_TRUE(engine::Log::Contains("\"score_master\" has 2 ids and 1 thresholds"));
}

}  // namespace
