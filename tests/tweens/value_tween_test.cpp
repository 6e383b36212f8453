/*
 * Checks ValueTween, which drives a plain number through a setter callback on behalf of an owner
 * component. The fixture's Fade starts from the current volume and counts setter calls and
 * completions, so tests can tell a tween that ended from one that was merely stopped. Frames of
 * 1/60 s advance the clock, and the time scale pauses it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tweens/ValueTween.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

struct ValueFixture : EngineTest {
  ValueFixture() { owner = GameObject::Create("Music")->AddComponent<Component>(); }
  Component* owner;
  float volume = 0;
  int completions = 0;
  int writes = 0;
  ValueTweenId Fade(float to, float seconds) {
    return ValueTween::To(
        owner, volume, to, seconds,
        [this](float v) {
          volume = v;
          ++writes;
        },
        [this] { ++completions; });
  }
};

using ValueTweenTest = ValueFixture;

TEST_F(ValueTweenTest, MovesToItsTargetOverGameSecondsAndCompletesOnce) {
  const ValueTweenId id = Fade(1, 1);
  EXPECT_TRUE(ValueTween::IsRunning(id));
  RunFrames(30);
  EXPECT_NEAR(volume, 0.5f, 0.01f);
  Time::SetTimeScale(0);
  RunFrames(60);
  EXPECT_NEAR(volume, 0.5f, 0.01f);  // held while paused
  Time::SetTimeScale(1);
  RunFrames(30);
  EXPECT_FLOAT_EQ(volume, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(ValueTween::IsRunning(id));
  // The value alone could not reveal needless writes of the same 1; the write count can.
  const int written = writes;
  RunFrames(30);
  EXPECT_EQ(writes, written);
}

TEST_F(ValueTweenTest, SeveralMayDriveOneValue) {
  Fade(10, 0.5f);
  Fade(20, 1);
  // Both start from 0. The shorter one ends halfway, so the longer one has the last word at 20.
  RunFrames(61);
  EXPECT_FLOAT_EQ(volume, 20);
  EXPECT_EQ(completions, 2);
}

TEST_F(ValueTweenTest, TheyDieWithTheirOwnerButNotWhenItIsSwitchedOff) {
  Fade(1, 1);
  owner->gameObject().SetActive(false);  // a fade already running goes on
  RunFrames(30);
  EXPECT_NEAR(volume, 0.5f, 0.01f);
  Destroy(&owner->gameObject());
  // The count is taken after a frame, so that the removal has taken effect first.
  RunFrames(1);
  const int written = writes;
  RunFrames(60);
  EXPECT_EQ(writes, written);
  EXPECT_EQ(completions, 0);
}

TEST_F(ValueTweenTest, CancelStopsWithoutCompleting) {
  const ValueTweenId id = Fade(1, 1);
  // Two fades with one owner: the first is cancelled by id, the second through the owner.
  const ValueTweenId other = Fade(1, 1);
  RunFrames(10);
  ValueTween::Cancel(id);
  EXPECT_FALSE(ValueTween::IsRunning(id));
  EXPECT_TRUE(ValueTween::IsRunning(other));
  ValueTween::CancelAll(owner);
  EXPECT_FALSE(ValueTween::IsRunning(other));
  RunFrames(90);
  EXPECT_EQ(completions, 0);

  Log::SetQuiet(true);
  // A tween needs an owner; without one the call returns id 0.
  EXPECT_EQ(ValueTween::To(nullptr, 0, 1, 1, [](float) {}), 0u);
  Log::SetQuiet(false);
}

TEST_F(ValueTweenTest, ACompletionMayStartTheNextFade) {
  ValueTween::To(
      owner, 0, 1, 0.5f, [this](float v) { volume = v; },
      [this] { ValueTween::To(owner, 1, 0, 0.5f, [this](float v) { volume = v; }); });
  // The first fade ends on frame 30 and its completion starts the second, which needs frames 31 to
  // 60: after 29 of them the volume is still above 0.
  RunFrames(30);
  EXPECT_FLOAT_EQ(volume, 1);  // the fade out waits for the next frame
  RunFrames(29);
  EXPECT_GT(volume, 0);
  RunFrames(1);
  EXPECT_FLOAT_EQ(volume, 0);
}

}  // namespace
