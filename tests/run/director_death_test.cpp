// The director at the runner's death: the help pictures and the waits (real time, through a
// pause), the revive offer for the first three deaths, the revive, and the game over.

#include <gtest/gtest.h>

#include "DirectorFixture.h"
#include "engine/core/Time.h"

namespace director_test {
namespace {

// Kills the runner through OnKnockbackPlayer and follows the director through the wait, the offer,
// the approved revive and the final screen. DeathWaitTest repeats the wait for each help type,
// running and paused; the other tests set no help type, so 1.8 s is enough to reach the offer. The
// waits must finish even with time stopped, while the level timer must hold until the runner is
// back.
struct HelpCase {
  const char* helpType;
  bool pictures[3];  // jump, hit, slide
  float wait;        // real seconds before the revive offer
};

class DeathWaitTest : public DirectorTest,
                      public ::testing::WithParamInterface<std::tuple<HelpCase, bool>> {};

TEST_P(DeathWaitTest, HelpPicturesAndWaitThenTheReviveOffer) {
  const auto [c, paused] = GetParam();
  StartAndEnterFirstLevel();
  d->auto_helpType = c.helpType;
  d->OnKnockbackPlayer();
  // Set after the knockback, so the pause falls on a wait that has already begun.
  if (paused) engine::Time::SetTimeScale(0);

  EXPECT_TRUE(d->panelHurt->activeSelf());
  EXPECT_FALSE(d->balizaRef->startTravel);
  EXPECT_FALSE(d->tweenLevelDuration->enabled()) << "the level timer holds during the death";
  // A non-empty type opens the panel even if it is unknown: "swim" matches no picture but still
  // gets the long wait.
  EXPECT_EQ(d->panelHelp->activeSelf(), std::string(c.helpType) != "");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(d->array_imageHelp[i]->activeSelf(), c.pictures[i]) << "picture " << i;

  // For a 1.7 s wait the checks fall at 1.6 s and 1.8 s, for a 3.0 s wait at 2.9 s and 3.1 s.
  RunSeconds(c.wait - 0.1);
  EXPECT_FALSE(d->panelSaveMe->activeSelf());
  RunSeconds(0.2);
  EXPECT_TRUE(d->panelSaveMe->activeSelf()) << "the wait runs in real time, also while paused";
  EXPECT_FALSE(d->panelHelp->activeSelf());
  EXPECT_FALSE(d->myCanvasFinal->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Deaths, DeathWaitTest,
    ::testing::Combine(::testing::Values(HelpCase{"", {false, false, false}, 1.7f},
                                         HelpCase{"jump", {true, false, false}, 3.0f},
                                         HelpCase{"hit", {false, true, false}, 3.0f},
                                         HelpCase{"slide", {false, false, true}, 3.0f},
                                         HelpCase{"both", {true, false, true}, 3.0f},
                                         HelpCase{"swim", {false, false, false}, 3.0f}),
                       ::testing::Bool()),
    [](const auto& info) {
      // GoogleTest needs a non-empty name of letters, digits and underscores here, so the empty
      // help type becomes "none"; a paused jump is "jump_paused".
      const std::string help = std::get<0>(info.param).helpType;
      return (help.empty() ? std::string("none") : help) +
             (std::get<1>(info.param) ? "_paused" : "");
    });

TEST_F(DirectorTest, ThreeDeathsOfferTheReviveAndTheFourthEndsTheRun) {
  StartAndEnterFirstLevel();
  d->collectedLifes = 0;
  for (int death = 1; death <= 3; ++death) {
    SCOPED_TRACE(death);
    d->OnKnockbackPlayer();
    RunSeconds(1.8);
    ASSERT_TRUE(d->panelSaveMe->activeSelf());
    d->OnResurrectAproved();
    EXPECT_EQ(d->resuCounter, death);
    EXPECT_FALSE(d->panelSaveMe->activeSelf());
    EXPECT_TRUE(d->panelResuTimer->activeSelf());
    EXPECT_FALSE(d->balizaRef->startTravel);
    engine::Time::SetTimeScale(0);  // a pause does not hold the revive's 3 s
    RunSeconds(3.1);
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(d->balizaRef->startTravel);
    EXPECT_TRUE(d->tweenLevelDuration->enabled());
    EXPECT_EQ(d->collectedLifes, 0) << "a revive gives no life back";
    EXPECT_FALSE(d->array_panelsControls[0]->activeSelf()) << "nor the on-screen buttons";
  }
  d->OnKnockbackPlayer();
  RunSeconds(1.8);
  EXPECT_FALSE(d->panelSaveMe->activeSelf());
  EXPECT_TRUE(d->myCanvasFinal->activeSelf());
  EXPECT_FALSE(d->myCanvasGameplay->activeSelf());
  EXPECT_FALSE(d->playerRef->activeSelf());
  EXPECT_FALSE(d->normalLevelManager->activeSelf());
  EXPECT_FALSE(d->normalEnemySpawner->activeSelf());
}

TEST_F(DirectorTest, ReviveLowersEveryDifficultyByOne) {
  StartAndEnterFirstLevel();
  d->stampedeSpawner->stampedeDificultyLevel = 2;
  // Starting at 0 shows that the director subtracts without a floor: 0 becomes -1.
  d->bossSpawner->bossDificultyLevel = 0;
  d->OnKnockbackPlayer();
  RunSeconds(1.8);
  d->OnResurrectAproved();
  RunSeconds(3.1);
  EXPECT_EQ(d->stampedeSpawner->stampedeDificultyLevel, 1);
  EXPECT_EQ(d->bossSpawner->bossDificultyLevel, -1) << "the spawner clamps when it applies it";
}

TEST_F(DirectorTest, LevelTimerDoesNotRunOutDuringTheDeath) {
  StartAndEnterFirstLevel();
  // About one second of the level is left. The death and the revive's wait take 4.7 s up to the
  // first check, so a timer that kept running would be finished by then.
  RunSeconds(kLevel - 1);
  d->OnKnockbackPlayer();
  RunSeconds(1.8);
  d->OnResurrectAproved();
  RunSeconds(2.9);
  EXPECT_TRUE(d->tweenLevelDuration->normalizedTime() < 1.0f);
  // 0.2 s ends the three-second wait and 1.1 s outlasts the remaining second.
  RunSeconds(0.2 + 1.1);
  EXPECT_FALSE(d->tweenLevelDuration->isPlaying())
      << "the timer ran its last second after the revive";
}

}  // namespace
}  // namespace director_test
