// The director's segment cycle: the start offer's wait, the guide order, the corridor between
// levels, the counters a level exit moves, and the trigger that ends a segment.

#include <gtest/gtest.h>

#include "DirectorFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/run/UChangerTrigger.h"

namespace director_test {
namespace {

// Steps a director built by the fixture through simulated time and checks its public state after
// each stage: the one-second wait, the runner's entry, the level, the exit fade and the corridor.
// The small margins beside kEntry, kFade and kLevel put a check just past the moment a change is
// due. A level and the corridor behind it are separate segments, so two ExitSegment calls lead
// from one level to the next. Two tests fire a changer trigger by hand instead.
TEST_F(DirectorTest, FirstLevelWaitsOneSecondForTheStartOfferThenStarts) {
  Build();
  // 0.9 s is just inside the one-second wait, and the 0.2 s further down makes 1.1 s, so the two
  // blocks bracket the start.
  RunSeconds(0.9);
  EXPECT_EQ(d->auto_currentLevelType, "normal");
  EXPECT_TRUE(d->normalLevelManager->activeSelf());
  EXPECT_FALSE(d->tweenIntroPlayer->isPlaying()) << "no ad: the run starts only after 1 s";
  EXPECT_TRUE(d->myCanvasGameplay->activeSelf());
  EXPECT_FALSE(d->myCanvasFinal->activeSelf());
  EXPECT_FALSE(d->dummyLevels->activeSelf());
  EXPECT_FALSE(d->array_panelsControls[0]->activeSelf());
  EXPECT_EQ(d->collectedLifes, 1);

  RunSeconds(0.2);
  EXPECT_TRUE(d->tweenIntroPlayer->isPlaying());
  EXPECT_FALSE(d->panelStartStrong->activeSelf());
  EXPECT_FALSE(d->balizaRef->startTravel);
  RunSeconds(kEntry + 0.05);
  EXPECT_TRUE(d->balizaRef->startTravel) << "the runner's entry ends in ON_LEVEL_ENTER";
  EXPECT_TRUE(d->tweenLevelDuration->isPlaying());
  EXPECT_TRUE(d->array_gameplayTopPanels[0]->activeSelf());
}

TEST_F(DirectorTest, GuideRepeatsAfterFourLevelsAndCorridorsDoNotMoveIt) {
  // The first and last entries are both "normal", so the wrap shows as two normal levels in a row:
  // level 3 uses entry 3, level 4 uses 4 % 4 = 0.
  Build({"normal", "stampede", "boss", "normal"});
  RunSeconds(1.0 + kEntry + 0.1);
  const char* expected[] = {"normal", "stampede", "boss", "normal", "normal", "stampede", "boss"};
  for (int level = 0; level < 7; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(d->auto_currentLevelType, expected[level]);
    EXPECT_FALSE(d->auto_isChanger);
    EXPECT_EQ(d->levelsCompleted, level);
    // Each completed level adds 50: level 3 starts at 250 and its exit raises that to 300, which
    // the corridor's exit must leave alone.
    EXPECT_EQ(d->auto_currentBonusScore, 100 + 50 * level);

    ExitSegment();  // the level's end room: into the corridor
    EXPECT_TRUE(d->changerGo->activeSelf());
    EXPECT_TRUE(d->auto_isChanger);
    EXPECT_EQ(d->levelsCompleted, level + 1);
    EXPECT_EQ(d->auto_currentBonusScore, 150 + 50 * level);
    // Read inside the corridor, so the comparison below covers the corridor's exit alone. Taking
    // both sides modulo 4 accepts a counter that wraps to 0 as well as one that stands at 4.
    const int guide = d->gameplayGuideCounter;

    ExitSegment();  // the corridor's exit: into the next level
    EXPECT_FALSE(d->changerGo->activeSelf());
    EXPECT_EQ(d->levelsCompleted, level + 1) << "a corridor is not a completed level";
    EXPECT_EQ(d->auto_currentBonusScore, 150 + 50 * level) << "nor does it raise the guard bonus";
    EXPECT_EQ(d->gameplayGuideCounter % 4, guide % 4) << "nor move the guide";
  }
}

TEST_F(DirectorTest, LevelPreparesOnlyItsTypeAndLaterSegmentsStartAtOnce) {
  Build({"stampede", "boss", "normal", "normal"});
  RunSeconds(1.0 + kEntry + 0.1);
  EXPECT_TRUE(d->stampedeLevelManager->activeSelf());
  EXPECT_TRUE(d->stampedeEnemySpawner->activeSelf());
  EXPECT_FALSE(d->normalLevelManager->activeSelf());
  EXPECT_FALSE(d->bossLevelManager->activeSelf());

  // Called directly, with no time run after it, so the next line shows that the difficulty rises
  // at the exit itself and not after the fade.
  d->ON_LEVEL_EXIT();
  EXPECT_EQ(d->stampedeSpawner->stampedeDificultyLevel, 1) << "a completed stampede raises it";
  RunSeconds(kFade + 0.05);
  EXPECT_TRUE(d->changerGo->activeSelf());
  EXPECT_TRUE(d->tweenIntroPlayer->isPlaying()) << "the corridor starts as soon as it is ready";
  EXPECT_FALSE(d->stampedeLevelManager->activeSelf());
  EXPECT_FALSE(d->array_gameplayTopPanels[0]->activeSelf());
  RunSeconds(kEntry + 0.05);
  EXPECT_FALSE(d->tweenLevelDuration->isPlaying()) << "no level timer in the corridor";

  ExitSegment();
  EXPECT_EQ(d->auto_currentLevelType, "boss");
  EXPECT_TRUE(d->bossLevelManager->activeSelf());
  EXPECT_TRUE(d->bossEnemySpawner->activeSelf());
  EXPECT_FALSE(d->changerGo->activeSelf());
}

TEST_F(DirectorTest, LevelTimerEndAsksForTheEndRoomAfterTheWait) {
  StartAndEnterFirstLevel();
  EXPECT_TRUE(d->tweenLevelDuration->isPlaying());
  // Running out of time stops the timer but does not end the level: the beacon still travels and
  // no level is counted.
  RunSeconds(kLevel + 0.05);
  EXPECT_FALSE(d->tweenLevelDuration->isPlaying());
  // No rooms in this fixture: the level goes on until its end room's trigger.
  EXPECT_TRUE(d->balizaRef->startTravel);
  EXPECT_EQ(d->levelsCompleted, 0);
}

TEST_F(DirectorTest, UnknownLevelTypePreparesNoRoomsAndLogs) {
  Build({"nowhere", "normal", "normal", "normal"});
  RunSeconds(1.0 + kEntry + 0.1);
  EXPECT_FALSE(d->normalLevelManager->activeSelf());
  EXPECT_FALSE(d->stampedeLevelManager->activeSelf());
  EXPECT_FALSE(d->bossLevelManager->activeSelf());
  EXPECT_TRUE(engine::Log::Contains("nowhere"));
}

TEST_F(DirectorTest, ShortGuideDoesNotReadPastItsEnd) {
  // With two exits per level, the first pair reaches entry 1 and the second pair asks for entry 2,
  // which this guide lacks.
  Build({"normal", "stampede"});
  RunSeconds(1.0 + kEntry + 0.1);
  ExitSegment();
  ExitSegment();
  EXPECT_EQ(d->auto_currentLevelType, "stampede");
  ExitSegment();
  ExitSegment();
  EXPECT_EQ(d->auto_currentLevelType, "normal") << "entry 2 is missing: back to entry 0";
}

TEST_F(DirectorTest, ChangerTriggerFiresOncePerSwitchOn) {
  StartAndEnterFirstLevel();
  auto* triggerGo = Obj("EndRoomTrigger");
  auto* trigger = triggerGo->AddComponent<u_changer_trigger::UChangerTrigger>();
  trigger->auto_gameplayManRef = d;
  trigger->Fire();
  trigger->Fire();
  EXPECT_EQ(d->levelsCompleted, 1);
  EXPECT_TRUE(trigger->auto_isDone);

  // The corridor must be running before the trigger is used again, so both the fade and the entry
  // are waited out.
  RunSeconds(kFade + kEntry + 0.1);  // into the corridor
  // Switching the object off and on clears auto_isDone, which arms the same trigger again.
  triggerGo->SetActive(false);
  triggerGo->SetActive(true);
  EXPECT_FALSE(trigger->auto_isDone);
  trigger->Fire();
  EXPECT_FALSE(d->auto_isChanger) << "the second switch-on fires again: the corridor ended";
}

TEST_F(DirectorTest, BossTriggerEndsTheChaseNotTheSegment) {
  StartAndEnterFirstLevel();
  auto* trigger = Obj("BossTrigger")->AddComponent<u_changer_trigger::UChangerTrigger>();
  // With this flag set, Fire finishes the boss spawner instead of signalling a level exit, so the
  // count stays at 0 and the beacon keeps travelling.
  trigger->isForBoss = true;
  trigger->auto_gameplayManRef = d;
  trigger->Fire();
  EXPECT_TRUE(d->bossSpawner->auto_isSpawningFinished);
  EXPECT_EQ(d->levelsCompleted, 0);
  EXPECT_TRUE(d->balizaRef->startTravel);
}

TEST_F(DirectorTest, StartOfferAcceptedGivesThreeLivesAndShowsPlusTwo) {
  Build();
  // One frame leaves the one-second wait still open, so the reward arrives while the start is
  // pending.
  RunFrames(1);
  d->OnStartStrongSuccess();
  EXPECT_EQ(d->collectedLifes, 3);
  EXPECT_FALSE(d->panelStartStrong->activeSelf());
  d->AddLife();
  EXPECT_EQ(d->collectedLifes, 4);
  EXPECT_TRUE(d->tweenIntroPlayer->isPlaying());
}

TEST_F(DirectorTest, AddLifeGivesOneLifeMoreClosesTheOfferAndStartsTheRun) {
  Build();
  RunFrames(1);
  d->panelStartStrong->SetActive(true);  // the offer, as it shows when an ad is ready
  d->AddLife();
  EXPECT_EQ(d->collectedLifes, 2);
  EXPECT_FALSE(d->panelStartStrong->activeSelf());
  EXPECT_TRUE(d->tweenIntroPlayer->isPlaying());
}

TEST_F(DirectorTest, PauseStopsGameTimeAndResumeStartsIt) {
  StartAndEnterFirstLevel();
  d->OnPauseGame();
  EXPECT_TRUE(d->panelPause->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  const float x = d->balizaRef->transform().position().x;
  RunSeconds(1);
  EXPECT_EQ(d->balizaRef->transform().position().x, x) << "the beacon counts game time";
  d->OnUnPauseGame();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(d->panelPause->activeSelf());
}

}  // namespace
}  // namespace director_test
