/*
 * Checks how frames advance game time, real time and fixed steps. RunFrames gives frames of 1/60 s
 * and Tick one frame of a chosen length; the time scale slows or stops game time and the fixed
 * steps, but not real time.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
class FixedCounter : public Component {
 public:
  int steps = 0;
  void OnFixedStep() override { ++steps; }
};
}  // namespace

using ClockTest = EngineTest;

TEST_F(ClockTest, GameTimeStandsStillAtScaleZeroAndRealTimeDoesNot) {
  RunFrames(60);
  EXPECT_NEAR(Time::time(), 1.0, 1e-4);
  Time::SetTimeScale(0);
  RunFrames(60);
  EXPECT_NEAR(Time::time(), 1.0, 1e-4);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-4);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 60, 1e-6);
  Time::SetTimeScale(0.5f);
  RunFrames(60);
  // One real second at half scale adds 0.5 s to the 1.0 s reached before the stop.
  EXPECT_NEAR(Time::time(), 1.5, 1e-4);
}

TEST_F(ClockTest, FixedStepsFollowGameTimeAndTheSettableStep) {
  auto* c = GameObject::Create("F")->AddComponent<FixedCounter>();
  RunFrames(60);  // one second at 0.02 s steps
  EXPECT_EQ(c->steps, 50);
  Time::SetTimeScale(0);
  RunFrames(60);
  EXPECT_EQ(c->steps, 50);  // no fixed steps while paused
  Time::SetTimeScale(1);
  Time::SetFixedDeltaTime(0.01f);
  RunFrames(60);
  // One second of 0.01 s steps adds 100 to the earlier 50; rounding may move one step across the
  // last frame's edge.
  EXPECT_NEAR(c->steps, 150, 1);
}

TEST_F(ClockTest, ALongFrameIsCappedForGameTime) {
  engine->Tick(2.0);
  EXPECT_NEAR(Time::time(), Time::maximumDeltaTime(), 1e-5);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-5);
}
