// The run's counters: metres and score from the beacon, the corridor bonus, the guard bonus
// and the guard reward bursts.

#include <gtest/gtest.h>

#include "DirectorFixture.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberFormat.h"
#include "game/foundation/RandomIntPicker.h"
#include "game/run/ChangerManager.h"

namespace director_test {
namespace {

// One row: the beacon's multiplier, its x and the bonus go in, and the whole metres and score come
// out, as in 2600 + 3 * 250 = 3350.
struct ScoreCase {
  int multiplier;
  float x;
  int bonus;
  int meters, score;
};

TEST_F(DirectorTest, ScoreIsBonusPlusMultiplierTimesWholeMetres) {
  const ScoreCase cases[] = {
      {3, 250.0f, 2600, 250, 3350},  // the example of the run screens
      {1, 99.9f, 0, 99, 99},         // whole metres, truncated
      {2, 0.4f, 100, 0, 100},
      {5, 1000.0f, 0, 1000, 5000},
  };
  auto* director = Obj("Director")->AddComponent<UGameplayManager>();
  auto* beacon = Obj("Beacon")->AddComponent<Baliza>();
  beacon->gameplayManRef = director;
  beacon->balizaSpeed = 0;  // hold the beacon where the case puts it
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    beacon->myMultiplier = c.multiplier;
    director->bonusScore = c.bonus;
    // Metres are read from the beacon's x and not summed up, which is why a later row can expect
    // fewer than the row before.
    beacon->transform().SetPosition(engine::Vec3(c.x, 0, 0));
    beacon->startTravel = true;
    RunFrames(1);
    EXPECT_EQ(director->runnedMeters, c.meters);
    EXPECT_EQ(director->runnedScore, c.score);
  }
}

TEST_F(DirectorTest, BeaconAddsUpAndScoreWaitsWhileItIsStopped) {
  auto* director = Obj("Director")->AddComponent<UGameplayManager>();
  auto* beacon = Obj("Beacon")->AddComponent<Baliza>();
  beacon->gameplayManRef = director;
  beacon->balizaSpeed = 12;
  beacon->startTravel = true;
  RunSeconds(10);
  // 12 units a second for 10 seconds; the tolerance leaves room for frame steps.
  EXPECT_NEAR(beacon->transform().position().x, 120, 0.5);
  beacon->startTravel = false;
  director->bonusScore = 500;
  const int score = director->runnedScore;
  RunSeconds(1);
  EXPECT_EQ(director->runnedScore, score) << "a bonus added while stopped waits for the travel";
  beacon->startTravel = true;
  // One travelling frame is enough to bring the waiting bonus into the score.
  RunFrames(1);
  EXPECT_GE(director->runnedScore, score + 500);
  EXPECT_GE(director->runnedMeters, 120) << "distance is never moved back";
}

// A corridor with a bare director. Its object stays off during the wiring, so each test decides
// when the corridor is enabled, with its references already set.
class CorridorTest : public DirectorTest {
 protected:
  void SetUp() override {
    director = Obj("Director")->AddComponent<UGameplayManager>();
    corridorGo = Obj("Corridor", false);
    corridor = corridorGo->AddComponent<ChangerManager>();
    corridor->gameplayManRef = director;
    corridor->randomIntRef_coins = corridorGo->AddComponent<RandomIntPicker>();
    corridor->randomIntRef_objects = corridorGo->AddComponent<RandomIntPicker>();
    // The decor objects start active, so the corridor has to switch off the ones it does not
    // choose. With only two at each end, entrance 0 forces exit 1.
    for (int i = 0; i < 3; ++i)
      corridor->array_titleCoins.push_back(Obj("Coin" + std::to_string(i)));
    for (int i = 0; i < 2; ++i) {
      corridor->array_objectsStart.push_back(Obj("Start" + std::to_string(i)));
      corridor->array_objectsExit.push_back(Obj("Exit" + std::to_string(i)));
    }
    corridor->panelCompleted = Obj("Completed", false);
    corridor->textCompletedLevel = Obj("Levels")->AddComponent<engine::Text>();
    corridor->textBonusScore = Obj("Bonus")->AddComponent<engine::Text>();
  }
  // Returns how many objects are on and puts the index of the last one in which; with none on,
  // which keeps the caller's value.
  int Active(const std::vector<engine::GameObject*>& objects, int* which = nullptr) {
    int n = 0;
    for (size_t i = 0; i < objects.size(); ++i)
      if (objects[i]->activeSelf()) {
        ++n;
        if (which) *which = static_cast<int>(i);
      }
    return n;
  }
  UGameplayManager* director = nullptr;
  engine::GameObject* corridorGo = nullptr;
  ChangerManager* corridor = nullptr;
};

TEST_F(CorridorTest, BonusOfTheNthCorridorIs2500TimesN) {
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    director->levelsCompleted = n;
    corridorGo->SetActive(true);
    // 1.9 and then 0.2 seconds bracket the two second wait before the panel shows.
    RunSeconds(1.9);
    EXPECT_FALSE(corridor->panelCompleted->activeSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(corridor->panelCompleted->activeSelf());
    EXPECT_EQ(corridor->auto_currentBonusScore, 2500 * n);
    EXPECT_EQ(corridor->textBonusScore->text, "+" + engine::FormatThousands(2500 * n));
    EXPECT_EQ(corridor->textCompletedLevel->text, std::to_string(n));
    corridorGo->SetActive(false);
    // The panel is hidden by hand, or the next round would find it already showing at 1.9 seconds.
    corridor->panelCompleted->SetActive(false);
  }
  // The three bonuses add up in the director: 2500 + 5000 + 7500.
  EXPECT_EQ(director->bonusScore, 15000);
}

TEST_F(CorridorTest, OneDecorOfEachKindAndEntranceDiffersFromExit) {
  // The choice is random, so it is repeated to give a matching entrance and exit the chance to
  // appear.
  for (int i = 0; i < 20; ++i) {
    corridorGo->SetActive(true);
    int start = -1, exit = -1;
    EXPECT_EQ(Active(corridor->array_titleCoins), 1);
    EXPECT_EQ(Active(corridor->array_objectsStart, &start), 1);
    EXPECT_EQ(Active(corridor->array_objectsExit, &exit), 1);
    EXPECT_NE(start, exit);
    corridorGo->SetActive(false);
  }
}

TEST_F(CorridorTest, SwitchedOffBeforeTheWaitShowsNoPanel) {
  corridorGo->SetActive(true);
  RunSeconds(1);
  corridorGo->SetActive(false);
  // Runs to three seconds after enabling, past the point where the wait would have ended, to show
  // that switching off cancels it.
  RunSeconds(2);
  EXPECT_EQ(corridor->auto_currentBonusScore, 0);
  EXPECT_EQ(director->bonusScore, 0);
}

TEST_F(CorridorTest, ScrollsTowardMinusXOnlyWhileStarted) {
  // Moved away first, so that the return to the origin on enabling can be seen.
  corridorGo->transform().SetPosition(engine::Vec3(30, 0, 0));
  corridorGo->SetActive(true);
  EXPECT_EQ(corridorGo->transform().position().x, 0) << "placed at the origin";
  RunSeconds(1);
  EXPECT_EQ(corridorGo->transform().position().x, 0);
  corridor->StartScroll();
  RunSeconds(1);
  EXPECT_NEAR(corridorGo->transform().position().x, -7, 0.2);
}

TEST_F(DirectorTest, GuardBonusGrowsBy50PerCompletedLevel) {
  StartAndEnterFirstLevel();
  ExitSegment();
  ExitSegment();
  ExitSegment();
  ExitSegment();  // two levels and two corridors behind
  auto* text3D = Obj("BonusText3D", false);
  d->bonusText3D = text3D;
  d->bonusText = text3D->AddComponent<engine::Text>();
  auto* at = Obj("GuardPoint");
  at->transform().SetPosition(engine::Vec3(3, 1, 2));
  // Only the difference is checked, so whatever bonus the run already gathered does not matter.
  const int before = d->bonusScore;
  // The number passed in does not set the bonus: 999 still pays 200 after two completed levels,
  // and the 0 below shows 1,100.
  d->AddBonus(999, &at->transform());
  EXPECT_EQ(d->bonusScore - before, 200);
  EXPECT_EQ(d->bonusText->text, "+200");
  EXPECT_TRUE(text3D->activeSelf());
  EXPECT_EQ(text3D->transform().position(), engine::Vec3(3, 1, 2));
  // A four digit amount is set to bring out the thousands separator in the label.
  d->auto_currentBonusScore = 1100;
  d->AddBonus(0, &at->transform());
  EXPECT_EQ(d->bonusText->text, "+1,100");
}

TEST_F(DirectorTest, RewardBurstSizesFollowTheirOdds) {
  auto* director = Obj("Director")->AddComponent<UGameplayManager>();
  // A fixed seed keeps the counts the same from run to run, so the odds checks cannot fail by
  // chance now and then.
  engine::Random::Seed(7);
  int middle = 0, largest = 0;
  const int n = 10000;
  for (int i = 0; i < n; ++i) {
    director->SpawnAmbar(i % 2 == 0);
    const int a = director->auto_ambarsCount, c = director->auto_coinsCount;
    // Coins follow the ambers as 4 + 3 * a: 7, 10 or 13, and no other pair is allowed.
    ASSERT_TRUE((a == 1 && c == 7) || (a == 2 && c == 10) || (a == 3 && c == 13));
    middle += a == 2;
    largest += a == 3;
  }
  // Of 10000 bursts, 2800 to 3200 may be middle ones and 850 to 1150 largest ones, leaving about
  // 0.6 for the smallest.
  EXPECT_NEAR(middle / double(n), 0.3, 0.02);
  EXPECT_NEAR(largest / double(n), 0.1, 0.015);
}

}  // namespace
}  // namespace director_test
