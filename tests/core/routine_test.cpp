/*
 * Checks the routines (coroutines) and the delayed or repeating calls that a component owns: when
 * they resume, which clock they follow, and what ends them. Host supplies small routines that
 * write to its log or count ticks; a test starts them, moves the engine on by frames or seconds,
 * and compares what was recorded. The timings rest on a frame being a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
class Host : public Component {
 public:
  std::vector<std::string> log;
  // The tag is taken by value so that the coroutine frame owns a copy; a reference to the caller's
  // temporary would dangle after the first wait.
  Routine WaitGame(float s, std::string tag) {
    co_await Seconds(s);
    log.push_back(tag);
  }
  Routine WaitReal(float s, std::string tag) {
    co_await RealSeconds(s);
    log.push_back(tag);
  }
  Routine Child() {
    log.push_back("child-begin");
    co_await NextFrame();
    log.push_back("child-end");
  }
  Routine Parent() {
    log.push_back("parent-begin");
    co_await Child();
    log.push_back("parent-end");
  }
  Routine Loop() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
  int ticks = 0;
};

struct Fixture : EngineTest {
  // These initialisers run after the EngineTest base is built and in the order written: host makes
  // the object, then other joins it as a second component.
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  Host* other = host->gameObject().AddComponent<Host>();
};
}  // namespace

using RoutineTest = Fixture;

TEST_F(RoutineTest, GameWaitHoldsDuringPauseRealWaitDoesNot) {
  host->StartRoutine(host->WaitGame(0.5f, "game"));
  host->StartRoutine(host->WaitReal(0.5f, "real"));
  Time::SetTimeScale(0);
  RunSeconds(1.0);
  EXPECT_EQ(host->log, std::vector<std::string>{"real"});
  Time::SetTimeScale(1);
  RunSeconds(0.6);
  EXPECT_EQ(host->log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, RunsAtOnceUntilFirstWaitAndNestsChildren) {
  host->StartRoutine(host->Parent());
  EXPECT_EQ(host->log, (std::vector<std::string>{"parent-begin", "child-begin"}));
  RunFrames(1);
  EXPECT_EQ(host->log,
            (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, SwitchingTheOwnerOffEndsItsRoutinesDisablingOneComponentDoesNot) {
  host->StartRoutine(host->Loop());
  RunFrames(3);
  const int before = host->ticks;
  host->SetEnabled(false);
  RunFrames(3);
  EXPECT_EQ(host->ticks, before + 3);  // disabling the component keeps it running
  host->SetEnabled(true);
  // The object goes off and on again with no frame between, so a routine that was merely paused
  // would tick on in the frames below.
  host->gameObject().SetActive(false);
  host->gameObject().SetActive(true);
  const int after = host->ticks;
  RunFrames(3);
  EXPECT_EQ(host->ticks, after);  // ended by the switch-off, not resumed on switch-on
  EXPECT_EQ(host->RunningRoutines(), 0);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
  host->gameObject().SetActive(false);
  RoutineHandle h = host->StartRoutine(host->Loop());
  EXPECT_FALSE(h);
  // Loop ticks before its first wait, so 0 shows that the body never began.
  EXPECT_EQ(host->ticks, 0);
}

TEST_F(RoutineTest, StopByNameStopsAllInstancesByHandleOnlyOne) {
  host->StartRoutine("Loop", host->Loop());
  host->StartRoutine("Loop", host->Loop());
  RoutineHandle keep = host->StartRoutine("Other", host->Loop());
  EXPECT_EQ(host->RunningRoutines("Loop"), 2);
  host->StopRoutine("Loop");
  EXPECT_EQ(host->RunningRoutines("Loop"), 0);
  EXPECT_EQ(host->RunningRoutines("Other"), 1);
  host->StopRoutine(keep);
  EXPECT_EQ(host->RunningRoutines(), 0);
}

TEST_F(RoutineTest, WaitsOfEveryKind) {
  struct Case {
    const char* name;
    std::function<Routine(Host&, bool&)> make;
    // Counted from StartRoutine; -1 marks a wait with no fixed length, which is released through
    // flag instead.
    int framesUntilDone;
  };
  bool flag = false;
  // A coroutine lambda's captures live in the lambda object, not in the coroutine frame. The table
  // outlives every routine started from it, so the reference to flag stays good.
  std::vector<Case> cases = {
      {"NextFrame",
       [](Host&, bool& done) -> Routine {
         co_await NextFrame();
         done = true;
       },
       1},
      {"Frames(3)",
       [](Host&, bool& done) -> Routine {
         co_await Frames(3);
         done = true;
       },
       3},
      {"FixedStep",
       [](Host&, bool& done) -> Routine {
         co_await FixedStep();
         done = true;
       },
       1},
      {"EndOfFrame",
       [](Host&, bool& done) -> Routine {
         co_await EndOfFrame();
         done = true;
       },
       1},
      {"Seconds(0.1)",
       [](Host&, bool& done) -> Routine {
         co_await Seconds(0.1f);
         done = true;
       },
       6},
      {"Until",
       [&flag](Host&, bool& done) -> Routine {
         co_await Until([&flag] { return flag; });
         done = true;
       },
       -1},
  };
  for (auto& c : cases) {
    bool done = false;
    flag = false;
    host->StartRoutine(c.make(*host, done));
    EXPECT_FALSE(done) << c.name;
    if (c.framesUntilDone < 0) {
      RunFrames(3);
      EXPECT_FALSE(done) << c.name;
      flag = true;
      RunFrames(1);
      EXPECT_TRUE(done) << c.name;
      continue;
    }
    // Stops one frame short to show the wait is not too brief: Frames(3) runs 2, is checked, then
    // runs 1. For a one-frame wait nothing has run yet, so the second check is skipped.
    RunFrames(c.framesUntilDone - 1);
    if (c.framesUntilDone > 1) {
      EXPECT_FALSE(done) << c.name;
    }
    RunFrames(1);
    EXPECT_TRUE(done) << c.name;
  }
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
  RoutineHandle self;
  int steps = 0;
  auto r = [&](Host& h) -> Routine {
    for (;;) {
      // Step 1 runs inside StartRoutine, before self has been assigned, so the stop waits for step
      // 2, in the first frame. The routine is still running as it stops itself, and steps stays at
      // 2 for the other four frames.
      if (++steps == 2) h.StopRoutine(self);
      co_await NextFrame();
    }
  };
  self = host->StartRoutine(r(*host));
  RunFrames(5);
  EXPECT_EQ(steps, 2);
}

// A spawn loop that re-arms itself the way the game's loops do: inside its own one-shot call
// the call is no longer pending, so the loop goes on.
TEST_F(RoutineTest, AOneShotCallIsNotPendingInsideItselfAndCanReArm) {
  int runs = 0;
  bool callingInside = true;
  std::function<void()> loop = [&] {
    ++runs;
    callingInside = host->IsCalling("SpawnGo");
    // Were the call still pending inside itself, this would not arm it again and runs would stay
    // at 1. As it is, it runs at 0.5, 1.0, 1.5 and 2.0, and the next one is pending when 2.05 s
    // are over.
    if (!host->IsCalling("SpawnGo")) host->CallLater("SpawnGo", 0.5f, loop);
  };
  host->CallLater("SpawnGo", 0.5f, loop);
  RunSeconds(2.05);
  EXPECT_FALSE(callingInside);
  EXPECT_EQ(runs, 4);
  EXPECT_TRUE(host->IsCalling("SpawnGo"));
}

TEST_F(RoutineTest, DelayedCallsByNameWithCancel) {
  int once = 0, repeated = 0;
  host->CallLater("Once", 0.5f, [&] { ++once; });
  host->CallRepeating("Tick", 0.1f, 0.2f, [&] { ++repeated; });
  EXPECT_TRUE(host->IsCalling("Once"));
  RunSeconds(0.55);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(host->IsCalling("Once"));
  EXPECT_EQ(repeated, 3);      // 0.1, 0.3, 0.5
  other->CancelCalls("Tick");  // another component's cancel does not touch ours
  EXPECT_TRUE(host->IsCalling("Tick"));
  host->CancelCalls("Tick");
  RunSeconds(1);
  EXPECT_EQ(repeated, 3);
  // Game clock: a paused call waits.
  host->CallLater("Paused", 0.1f, [&] { ++once; });
  // The pause lasts ten times the call's delay, so a call on the real clock would have fired.
  Time::SetTimeScale(0);
  RunSeconds(1);
  EXPECT_EQ(once, 1);
  Time::SetTimeScale(1);
  RunSeconds(0.2);
  EXPECT_EQ(once, 2);
}

TEST_F(RoutineTest, CallsEndWithTheirComponent) {
  int n = 0;
  host->CallRepeating("Spawn", 0, 0.1f, [&] { ++n; });
  RunFrames(10);
  const int before = n;
  EXPECT_GT(before, 0);
  // The calls must end with the object: their function writes to n, a local of this test.
  Destroy(&host->gameObject());
  RunFrames(10);
  EXPECT_EQ(n, before);
}

TEST_F(RoutineTest, ACallCanRearmItselfByName) {
  int n = 0;
  std::function<void()> spawn = [&] {
    ++n;
    if (n < 3) host->CallLater("SpawnGo", 0.1f, spawn);
  };
  host->CallLater("SpawnGo", 0.1f, spawn);
  RunSeconds(1);
  EXPECT_EQ(n, 3);
}

TEST_F(RoutineTest, UntilWithACapturingPredicateKeepsItsCaptureAlive) {
  auto flag = std::make_shared<bool>(false);
  bool done = false;
  auto r = [](std::shared_ptr<bool> f, bool& d) -> Routine {
    auto ready = [f] { return *f; };  // an owning predicate is named before co_await
    co_await Until(ready);
    d = true;
  };
  host->StartRoutine(r(flag, done));
  RunFrames(2);
  EXPECT_FALSE(done);
  *flag = true;
  RunFrames(1);
  EXPECT_TRUE(done);
  // Only the test's own pointer is left: the finished routine has let go of its parameter, its
  // named predicate and whatever copy the wait held.
  EXPECT_EQ(flag.use_count(), 1);
}

// A repeating call that cancels itself and arms a new call under its own name from inside its
// run: the new call (which takes the freed record) runs its own function, and the old one
// never comes back.
TEST_F(RoutineTest, ARepeatingCallReplacedFromInsideItselfLeavesNothingInTheNewRecord) {
  std::vector<std::string> runs;
  host->CallRepeating("Blink", 0.1f, 0.1f, [&] {
    runs.push_back("old");
    // The function is still running while its own call is cancelled, so it has to stay alive until
    // it returns; the next line still uses its captures.
    host->CancelCalls("Blink");
    host->CallRepeating("Blink", 0.1f, 0.1f, [&] { runs.push_back("new"); });
  });
  RunSeconds(0.45);
  // One old run at 0.1, then new ones at 0.2, 0.3 and 0.4; the next would come at 0.5, after the
  // 0.45 s.
  EXPECT_EQ(runs, (std::vector<std::string>{"old", "new", "new", "new"}));
  // A name made at run time finds the call armed under a written-out name.
  const std::string name = std::string("Bl") + "ink";
  EXPECT_TRUE(host->IsCalling(name));
  host->CancelCalls(name);
  EXPECT_FALSE(host->IsCalling("Blink"));
  EXPECT_FALSE(host->IsCalling("NeverArmed"));
  // Names longer than a record holds are kept apart and found the same way.
  const std::string longName(60, 'x'), otherLong = std::string(59, 'x') + "y";
  host->CallLater(longName, 1, [] {});
  EXPECT_TRUE(host->IsCalling(std::string(60, 'x')));
  EXPECT_FALSE(host->IsCalling(otherLong));
  host->CancelCalls(longName);
  EXPECT_FALSE(host->IsCalling(longName));
}

// Routine frames are kept and handed to later routines: many live at once must each keep
// their own locals, and routines started in kept frames start from their own beginning.
TEST_F(RoutineTest, RoutinesInKeptFramesKeepTheirOwnLocals) {
  std::vector<std::string> ended;
  auto counted = [&ended](int id, int waits) -> Routine {
    // At over 30 characters the text outgrows the usual short-string buffer, so it owns heap
    // memory that a mixed-up frame would spoil.
    std::string tag = "routine " + std::to_string(id) + " of a long enough name";
    int steps = 0;
    for (int i = 0; i < waits; ++i) {
      co_await NextFrame();
      ++steps;
    }
    ended.push_back(tag + ": " + std::to_string(steps));
  };
  for (int round = 0; round < 2; ++round) {
    ended.clear();
    // The waits run from 1 to 4 frames (id 5 waits 1 + 5 % 4 = 2), so frames are given back at
    // different times; six frames outlast them all. The second round then starts with kept frames
    // at hand.
    for (int id = 0; id < 20; ++id)
      host->StartRoutine(counted(id, 1 + id % 4));
    RunFrames(6);
    ASSERT_EQ(ended.size(), 20u) << "round " << round;
    for (int id = 0; id < 20; ++id) {
      const std::string want =
          "routine " + std::to_string(id) + " of a long enough name: " + std::to_string(1 + id % 4);
      // Searched by text, since routines end in the order of their waits, not of their ids.
      EXPECT_NE(std::find(ended.begin(), ended.end(), want), ended.end())
          << "round " << round << ": " << want;
    }
    EXPECT_GE(RoutineFrames::kept(), 20u) << "the frames wait for the next routines";
  }
}
