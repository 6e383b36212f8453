// Particle systems on the game clock.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestEngine.h"

namespace {

using namespace engine;
using ParticleTest = testing_support::EngineTest;

// Stops and clears the system and sets its rate to zero, so particles come only from what a test
// asks for. Each lives exactly 1 second unless the test changes that.
ParticleSystem* MakeSystem() {
  auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
  ps->Stop(true);
  ps->rateOverTime = 0;
  ps->startLifetime = Vec2(1, 1);
  return ps;
}

TEST_F(ParticleTest, EmitAddsAtOnceAndParticlesDieAfterTheirLifetime) {
  ParticleSystem* ps = MakeSystem();
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_FALSE(ps->isPlaying());
  RunSeconds(0.9);
  EXPECT_EQ(ps->particleCount(), 5);
  RunSeconds(0.2);
  EXPECT_EQ(ps->particleCount(), 0);
  // The cap cuts a request short: 10 asked for, 3 made.
  ps->maxParticles = 3;
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleTest, BurstsFireOnTimeAndCanBeReplaced) {
  ParticleSystem* ps = MakeSystem();
  ps->loop = false;
  ps->duration = 2;
  ps->startLifetime = Vec2(5, 5);
  ps->SetBursts({{0, 4}, {0.5f, 6}});
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 4);
  RunSeconds(0.4);
  EXPECT_EQ(ps->particleCount(), 4);
  RunSeconds(0.2);
  EXPECT_EQ(ps->particleCount(), 10);

  ps->Stop(true);
  ps->SetBursts({{0, 2}});
  ASSERT_EQ(ps->bursts().size(), 1u);
  ps->Play();
  RunSeconds(1);
  EXPECT_EQ(ps->particleCount(), 2);
}

// Emission ends at 0.5 seconds, but the particles born at 0 live until 1.0. So at 0.7 the system
// still counts as playing, and at 1.2 it is empty and done.
TEST_F(ParticleTest, PlayingEndsWithStopOrWhenAFinishedSystemEmpties) {
  ParticleSystem* ps = MakeSystem();
  ps->loop = false;
  ps->duration = 0.5f;
  ps->SetBursts({{0, 3}});
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  RunSeconds(0.7);  // emission over, particles still alive
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  RunSeconds(0.5);
  EXPECT_FALSE(ps->isPlaying());

  ps->loop = true;
  ps->Play();
  RunSeconds(3);
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop();
  // An explicit Stop ends playing at once, even with particles still alive.
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_GT(ps->particleCount(), 0);  // live ones fade out
}

TEST_F(ParticleTest, StandsStillAtTimeScaleZero) {
  ParticleSystem* ps = MakeSystem();
  ps->rateOverTime = 10;
  ps->Play();
  RunSeconds(0.5);
  const int count = ps->particleCount();
  // A rate of 10 for half a second gives about 5, with one either way for frame timing.
  EXPECT_NEAR(count, 5, 1);
  const Vec3 where = ps->particles()[0].position;
  Time::SetTimeScale(0);
  RunSeconds(1);
  EXPECT_EQ(ps->particleCount(), count);
  EXPECT_EQ(ps->particles()[0].position, where);
  Time::SetTimeScale(1);
}

// Takes the first number after seeding, seeds again, and expects that same number after all the
// emitting.
TEST_F(ParticleTest, EmittingLeavesTheRunsDrawsAlone) {
  Random::Seed(7);
  const uint32_t expected = Random::Next();
  Random::Seed(7);
  // A dust trail that emits every frame, and a burst played by hand.
  ParticleSystem* trail = MakeSystem();
  trail->rateOverTime = 60;
  trail->Play();
  ParticleSystem* burst = MakeSystem();
  burst->SetBursts({{0, 12}});
  RunSeconds(1);
  burst->Play();
  burst->Emit(4);
  EXPECT_GT(trail->particleCount(), 30);
  // The burst of 12 and the 4 emitted by hand.
  EXPECT_EQ(burst->particleCount(), 16);
  EXPECT_EQ(Random::Next(), expected);
}

}  // namespace
