/*
 * Checks the small helpers: two random pickers that avoid repeats, the shuffle, the cooldown and
 * slow-motion timer, the delayed call and the delayed destroy. Each test creates its component on
 * a new object, then either draws many values or advances the engine by frames or seconds. The
 * timing tests change the global time scale to tell game time from real time, so the order of
 * scale changes and waits is part of what they check. The random tests rely on the fixture's fixed
 * seed for repeatable runs.
 */
#include <algorithm>
#include <map>
#include <vector>

#include "FoundationFixture.h"
#include "engine/core/Time.h"
#include "game/foundation/MyRandomIntNoRepeat.h"
#include "game/foundation/RandomIntPicker.h"
#include "game/foundation/ReshuffleArrayExtansion.h"
#include "game/foundation/SafeDestroyUtility.h"
#include "game/foundation/Timer.h"
#include "game/foundation/WaitExtansion.h"

namespace {

using engine::Time;
using Helpers = FoundationTest;

TEST_F(Helpers, NoRepeatOverTwoValuesAlternates) {
  auto* r = Make<MyRandomIntNoRepeat>();
  // The upper bound is exclusive, so 0 and 2 allow only 0 and 1. The start value counts as the
  // last draw, which forces the first result to be 1.
  r->SetMinMaxValues(0, 2);
  r->SetStartValue(0);
  std::vector<int> got;
  for (int i = 0; i < 6; ++i)
    got.push_back(r->GetRandomInt());
  EXPECT_EQ(got, (std::vector<int>{1, 0, 1, 0, 1, 0}));
}

TEST_F(Helpers, NoRepeatNeverRepeatsAndCoversTheRange) {
  auto* r = Make<MyRandomIntNoRepeat>();
  r->SetMinMaxValues(3, 8);
  std::map<int, int> counts;
  int last = r->GetRandomInt();
  for (int i = 0; i < 2000; ++i) {
    const int v = r->GetRandomInt();
    ASSERT_NE(v, last);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 8);
    ++counts[v];
    last = v;
  }
  // The range 3 to 8 excludes 8, leaving the five values 3, 4, 5, 6 and 7, and each of them must
  // turn up in the 2000 draws.
  EXPECT_EQ(counts.size(), 5u);
}

TEST_F(Helpers, NoRepeatOverFewerThanTwoValuesLogsAndGivesMin) {
  auto* r = Make<MyRandomIntNoRepeat>();
  // The pairs cover a range with one value, an empty one and a reversed one. None can avoid a
  // repeat, so the picker logs and returns min, even for 6 and 2 where min is the larger number.
  for (auto [min, max] : {std::pair{3, 4}, std::pair{5, 5}, std::pair{6, 2}}) {
    r->SetMinMaxValues(min, max);
    // Reset for each pair, so that the message has to come from this draw and not from the one
    // before.
    engine::Log::ResetCounts();
    EXPECT_EQ(r->GetRandomInt(), min);
    EXPECT_TRUE(engine::Log::Contains("Range must include at least two values"));
  }
}

TEST_F(Helpers, PickerAlternatesOverTwoAndGivesZeroForOneOrNone) {
  auto* p = Make<RandomIntPicker>();
  p->SetRandomizerLength(2);
  int last = p->GetRandomInt();
  for (int i = 0; i < 10; ++i) {
    const int v = p->GetRandomInt();
    // With two indices, 1 - last is the other one: 0 becomes 1 and 1 becomes 0.
    EXPECT_EQ(v, 1 - last);
    last = v;
  }
  for (int length : {1, 0}) {
    p->SetRandomizerLength(length);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(p->GetRandomInt(), 0) << length;
  }
  p->SetRandomizerLength(6);
  last = p->GetRandomInt();
  for (int i = 0; i < 500; ++i) {
    const int v = p->GetRandomInt();
    ASSERT_NE(v, last);
    ASSERT_TRUE(v >= 0 && v < 6);
    last = v;
  }
}

TEST_F(Helpers, PickerLengthSetOnlyOnceKeepsTheFirst) {
  auto* p = Make<RandomIntPicker>();
  p->setLengthOnlyOnce = true;
  p->SetRandomizerLength(3);
  p->SetRandomizerLength(9);
  // The second call, with 9, is ignored, so the draws stay below 3.
  EXPECT_EQ(p->auto_arrayLength, 3);
  for (int i = 0; i < 50; ++i)
    EXPECT_LT(p->GetRandomInt(), 3);
}

// Three items have 6 orders, so 6000 shuffles should give about 1000 of each. The margin of 150 is
// about five standard deviations, wide enough for chance but not for a biased shuffle. The
// callback must run once per shuffle.
TEST_F(Helpers, ReshuffleGivesEveryOrderAlike) {
  std::map<std::vector<int>, int> seen;
  int actions = 0;
  for (int i = 0; i < 6000; ++i) {
    std::vector<int> v{0, 1, 2};
    ReshuffleArrayExtansion::Reshuffle(v, [&] { ++actions; });
    ++seen[v];
  }
  EXPECT_EQ(actions, 6000);
  ASSERT_EQ(seen.size(), 6u);
  for (auto& [order, n] : seen)
    EXPECT_NEAR(n, 1000, 150);
}

TEST_F(Helpers, CooldownCountsGameTimeAndLandsOnZero) {
  auto* t = Make<Timer>();
  e->Tick(1.0 / 60);
  EXPECT_TRUE(t->isTimerComplete);
  t->ResetTimer();
  e->RunSeconds(10);
  EXPECT_FALSE(t->isTimerComplete);
  // The reset countdown starts at 60 seconds, so ten seconds of game time leave 50. With the scale
  // at 0, thirty more real seconds must not change it.
  EXPECT_NEAR(t->auto_currentTime, 50, 0.1);
  Time::SetTimeScale(0);
  e->RunSeconds(30);
  EXPECT_NEAR(t->auto_currentTime, 50, 0.1);
  Time::SetTimeScale(1);
  // Land exactly on zero: the next frame reads 0 and complete.
  t->auto_currentTime = 1.0f / 60;
  e->Tick(1.0 / 60);
  // Subtracting one frame may land on zero or a rounding error below it, so exact zero is only
  // expected after the next frame.
  EXPECT_LE(t->auto_currentTime, 0.0f);
  e->Tick(1.0 / 60);
  EXPECT_EQ(t->auto_currentTime, 0.0f);
  EXPECT_TRUE(t->isTimerComplete);
}

TEST_F(Helpers, SlowMotionLastsOneRealSecond) {
  auto* t = Make<Timer>();
  t->DoSlowMo(0.5f, 1);
  EXPECT_EQ(Time::timeScale(), 0.5f);
  // The physics step shrinks with the scale: 0.02 * 0.5 = 0.01.
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
  e->RunSeconds(0.9);
  EXPECT_EQ(Time::timeScale(), 0.5f);
  // This makes 1.1 real seconds but only about 0.55 seconds of game time at half speed, so a wait
  // counted in game time would still be running.
  e->RunSeconds(0.2);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(Helpers, SlowMotionEndingDoesNotUndoAPause) {
  auto* t = Make<Timer>();
  t->DoSlowMo(0.5f, 1);
  e->RunSeconds(0.5);
  Time::SetTimeScale(0);  // the pause panel opens
  // The slow motion runs out at one real second, in the middle of the pause. Its ending restores
  // the physics step but must leave the scale at 0, or the game would run on behind the pause
  // panel.
  e->RunSeconds(1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  Time::SetTimeScale(1);  // and closes
  e->RunSeconds(0.5);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// A pause opened and closed inside the slow motion: the scale is the pause's (1), and the
// physics step must come back to 0.02 s all the same, not stay at the slow motion's 0.01 s.
TEST_F(Helpers, PauseOpenedAndClosedInsideASlowMotionLeavesTheNormalStep) {
  auto* t = Make<Timer>();
  t->DoSlowMo(0.5f, 1);
  e->RunSeconds(0.3);
  Time::SetTimeScale(0);
  e->RunSeconds(0.3);
  Time::SetTimeScale(1);
  e->RunSeconds(0.6);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(Helpers, WaitRunsOnRealTimeAndDiesWithItsHost) {
  auto* host = Make<Timer>("Host");
  int ran = 0;
  WaitExtansion::Wait(host, 1, [&] { ++ran; });
  // With the scale at 0 game time stands still, so the callback can only fire if the wait counts
  // real time.
  Time::SetTimeScale(0);
  e->RunSeconds(0.9);
  EXPECT_EQ(ran, 0);
  e->RunSeconds(0.2);
  EXPECT_EQ(ran, 1);
  Time::SetTimeScale(1);
  WaitExtansion::Wait(host, 1, [&] { ++ran; });
  e->RunSeconds(0.5);
  // Deactivating the host cancels the wait for good. Activating it again does not resume the
  // remaining half second, so the count stays at 1.
  host->gameObject().SetActive(false);
  e->RunSeconds(1);
  host->gameObject().SetActive(true);
  e->RunSeconds(1);
  EXPECT_EQ(ran, 1);
}

TEST_F(Helpers, SafeDestroyHidesAtOnceAndDestroysLater) {
  engine::Ref<engine::GameObject> now = engine::GameObject::Create("Now");
  SafeDestroyUtility::SafeDestroy(now.get(), 0);
  EXPECT_FALSE(now->activeSelf());
  e->Tick(1.0 / 60);
  EXPECT_FALSE(now);

  engine::Ref<engine::GameObject> later = engine::GameObject::Create("Later");
  // A whole number counts frames: the object is hidden at once, still exists after two frames and
  // is gone by the fourth.
  SafeDestroyUtility::SafeDestroy(later.get(), 3);
  EXPECT_FALSE(later->activeSelf());
  e->RunFrames(2);
  EXPECT_TRUE(later);
  e->RunFrames(2);
  EXPECT_FALSE(later);

  engine::Ref<engine::GameObject> timed = engine::GameObject::Create("Timed");
  // A float counts seconds instead, and here the object stays visible until it is destroyed.
  SafeDestroyUtility::SafeDestroy(timed.get(), 0.5f);
  e->RunSeconds(0.4);
  EXPECT_TRUE(timed && timed->activeSelf());
  e->RunSeconds(0.2);
  EXPECT_FALSE(timed);

  SafeDestroyUtility::SafeDestroy(static_cast<engine::GameObject*>(nullptr), 0);
  engine::Ref<engine::GameObject> gone = engine::GameObject::Create("Gone");
  SafeDestroyUtility::SafeDestroy(gone.get(), 2);
  // The object goes away while its delayed destroy is still pending, so the runner meets a dead
  // reference when the frames are up. It must skip that entry and stay alive itself.
  engine::DestroyImmediate(gone.get());
  e->RunFrames(3);  // skipped without harm
  EXPECT_EQ(engine::Engine::Current().persistentScene().FindRoot("[SafeDestroyRunner]") != nullptr,
            true);
}

}  // namespace
