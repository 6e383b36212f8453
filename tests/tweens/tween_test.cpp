/*
 * Checks Tween by stepping the simulated clock in frames of 1/60 s and comparing the moved
 * object's x with the count of arrivals. The fixture's tween lasts one second, so 30 frames reach
 * x 5 and 60 reach x 10. Tests of tracks and paths build their own tweens, and the easing test
 * calls ApplyEase without an engine. Where a test runs 61 frames, the spare one keeps rounding
 * from deciding the result.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tweens/Tween.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// A one-second tween moving its object from x 0 to x 10, counting arrivals.
struct TweenFixture : EngineTest {
  TweenFixture() {
    object = GameObject::Create("Mover");
    tween = object->AddComponent<Tween>();
    tween->SetDuration(1);
    tween->AddPosition(Vec3(0), Vec3(10, 0, 0));
    tween->onArrived.AddListener([this] { ++arrivals; });
  }
  float x() const { return object->transform().localPosition().x; }
  GameObject* object;
  Tween* tween;
  int arrivals = 0;
};

using TweenTest = TweenFixture;

TEST_F(TweenTest, AForwardPlayArrivesOnceAtTheEnd) {
  tween->PlayForward();
  RunFrames(30);
  EXPECT_NEAR(x(), 5, 0.01);
  EXPECT_EQ(arrivals, 0);
  RunFrames(30);
  EXPECT_FLOAT_EQ(x(), 10);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(tween->isPlaying());
  // A whole extra play length shows that a finished tween neither loops nor arrives again.
  RunFrames(60);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(TweenTest, ADisabledTweenHoldsAndNeverArrivesUntilEnabledAgain) {
  tween->PlayForward();
  RunFrames(30);
  tween->SetEnabled(false);
  // Three times the half second still to play: had time counted while disabled, the arrival would
  // show here or the last 30 frames would not be needed.
  RunFrames(90);
  EXPECT_EQ(arrivals, 0);
  EXPECT_NEAR(x(), 5, 0.01);
  tween->SetEnabled(true);  // the level timer goes on after a revive
  RunFrames(30);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(TweenTest, ReEnablingAFinishedTweenDoesNotArriveAgain) {
  tween->PlayForward();
  RunFrames(70);
  ASSERT_EQ(arrivals, 1);
  tween->SetEnabled(false);
  // Covers both ways back to life, through the component's own switch and through its object's.
  tween->SetEnabled(true);
  object->SetActive(false);
  object->SetActive(true);
  RunFrames(90);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(TweenTest, SampleAndResetShowAPoseAndFireNothing) {
  tween->Sample(0.25f);
  EXPECT_FLOAT_EQ(x(), 2.5f);
  tween->PlayForward();
  RunFrames(10);
  // Sampling the end shows the end pose but is not an arrival, so the count stays 0 below.
  tween->Sample(1);  // also stops the play that was running
  EXPECT_FLOAT_EQ(x(), 10);
  RunFrames(90);
  EXPECT_EQ(arrivals, 0);
  tween->ResetToStart();
  EXPECT_FLOAT_EQ(x(), 0);
  EXPECT_FALSE(tween->isPlaying());
  RunFrames(10);
  EXPECT_EQ(arrivals, 0);
}

TEST_F(TweenTest, ABackwardPlayRunsFromTheEndWithoutArriving) {
  tween->PlayBackward();
  EXPECT_FLOAT_EQ(x(), 10);
  RunFrames(30);
  EXPECT_NEAR(x(), 5, 0.01);
  RunFrames(40);
  EXPECT_FLOAT_EQ(x(), 0);
  EXPECT_EQ(arrivals, 0);
}

TEST_F(TweenTest, EachClockFollowsItsOwnTime) {
  struct Case {
    TweenClock clock;
    float timeScale;
    int arrivalsAfterOneSecond;
  };
  const Case cases[] = {
      {TweenClock::Game, 1, 1},    {TweenClock::Game, 0, 0},  // paused
      {TweenClock::Real, 0, 1},                               // runs while paused
      {TweenClock::Game, 0.5f, 0}, {TweenClock::Real, 0.5f, 1},
  };
  for (const Case& c : cases) {
    // The cases share the fixture's tween and counter, so each one starts its count afresh.
    arrivals = 0;
    Time::SetTimeScale(c.timeScale);
    tween->SetClock(c.clock);
    tween->PlayForward();
    // At scale 0.5 these 61 frames are about 0.51 s of game time, half a play: no arrival on the
    // Game clock, one on the Real clock.
    RunFrames(61);
    EXPECT_EQ(arrivals, c.arrivalsAfterOneSecond)
        << "clock " << int(c.clock) << " at scale " << c.timeScale;
  }
}

TEST_F(TweenTest, ADurationChangeTakesEffect) {
  tween->SetDuration(2);
  tween->PlayForward();
  // About 1.02 s of 2 s puts x near 5.08, hence the wider tolerance; the next 60 frames pass the
  // two seconds.
  RunFrames(61);
  EXPECT_EQ(arrivals, 0);
  EXPECT_NEAR(x(), 5, 0.1);
  RunFrames(60);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(TweenTest, APlayStartedFromAnArrivalBeginsTheNextFrame) {
  tween->onArrived.AddListener([this] { tween->PlayForward(); });
  tween->PlayForward();
  // Frame 60 arrives and restarts the tween. The new play takes frames 61 to 120, so 59 more
  // frames must not arrive and the one after must.
  RunFrames(60);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FLOAT_EQ(x(), 0);  // the new play shows its start
  RunFrames(59);
  EXPECT_EQ(arrivals, 1);
  RunFrames(1);
  EXPECT_EQ(arrivals, 2);
}

TEST_F(TweenTest, AnArrivalAddedOnceRunsOnce) {
  int once = 0;
  tween->AddArrivalOnce([&] { ++once; });
  tween->PlayForward();
  RunFrames(61);
  tween->PlayForward();
  RunFrames(61);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(arrivals, 2);
}

// A stand-in for a widget with a group alpha.
struct Fader : Component {
  // Outside the track's 0 to 1 range, so reading 0 straight after PlayForward proves that the
  // start value was written at once.
  float alpha = -1;
};

TEST_F(TweenTest, TracksDriveTheirTargetsAndSkipGoneOnes) {
  GameObject* button = GameObject::Create("Button");
  GameObject* panel = GameObject::Create("Panel");
  Fader* fader = panel->AddComponent<Fader>();
  auto* press = GameObject::Create("Press")->AddComponent<Tween>();
  press->SetDuration(0.5f);
  press->AddScale(Vec3(1), Vec3(2));
  press->AddAlpha(0, 1, BindTarget<float>(fader, [](Fader& f, float a) { f.alpha = a; }));
  // Aim the scale at whichever button is pressed.
  press->FindTrack<ScaleTrack>()->SetTarget(0, button);
  press->PlayForward();
  EXPECT_FLOAT_EQ(fader->alpha, 0);
  // 15 frames are 0.25 s, half of this tween's 0.5 s: scale 1.5 and alpha 0.5.
  RunFrames(15);
  EXPECT_NEAR(button->transform().localScale().x, 1.5f, 0.01f);
  EXPECT_NEAR(fader->alpha, 0.5f, 0.01f);
  EXPECT_EQ(press->transform().localScale(), Vec3(1));

  Destroy(panel);
  DestroyImmediate(button);
  // More than the 15 frames left, so the tween must still finish with both its targets gone.
  RunFrames(30);  // no write into either
  EXPECT_FALSE(press->isPlaying());
  // Only one alpha track was added, at index 0; an index past the last one gives null.
  EXPECT_EQ(press->FindTrack<AlphaTrack>(1), nullptr);
}

TEST_F(TweenTest, PathTracksMoveEvenlyAndCanFaceTheirWay) {
  auto* walk = GameObject::Create("Walker")->AddComponent<Tween>();
  PathTrack& path = walk->AddPath({Vec3(0), Vec3(10, 0, 0), Vec3(10, 0, 10)});
  path.orientToPath = true;
  const Transform& t = walk->transform();
  // The path has two legs of 10, so 0.25 of its length is 5 along the first leg and 0.75 is 5 into
  // the second.
  walk->Sample(0.25f);
  EXPECT_NEAR(glm::distance(t.localPosition(), Vec3(5, 0, 0)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(t.forward(), Vec3(1, 0, 0)), 0, 1e-3);
  walk->Sample(0.75f);
  EXPECT_NEAR(glm::distance(t.localPosition(), Vec3(10, 0, 5)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(t.forward(), Vec3(0, 0, 1)), 0, 1e-3);

  path.smooth = true;
  // Smoothing may bend the way between the points, so only the two ends are pinned.
  for (float s : {0.0f, 1.0f}) {
    walk->Sample(s);
    EXPECT_NEAR(glm::distance(t.localPosition(), s == 0 ? Vec3(0) : Vec3(10, 0, 10)), 0, 1e-4);
  }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so a curve placed after OutElastic would go unchecked until this
  // bound moves.
  for (int e = 0; e <= int(Ease::OutElastic); ++e) {
    EXPECT_FLOAT_EQ(ApplyEase(Ease(e), 0), 0) << e;
    EXPECT_FLOAT_EQ(ApplyEase(Ease(e), 1), 1) << e;
    EXPECT_FLOAT_EQ(ApplyEase(Ease(e), 2), 1) << e;  // clamped
  }
  EXPECT_FLOAT_EQ(ApplyEase(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(ApplyEase(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_GT(ApplyEase(Ease::OutBack, 0.8f), 1);  // overshoots on the way
}

}  // namespace
