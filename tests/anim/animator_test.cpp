/*
 * Drives an Animator through small state machines and checks which state it ends in, which events
 * it calls and what it logs. Many tests take the machine from RunnerMachine(), attach it to a
 * primitive figure through Make(), set parameters and then run frames, because transitions are
 * taken as frames pass. Make() also writes the name of each state entered into a string shared by
 * the whole test, so the order of states can be compared. Tests of events, exit times and offsets
 * build their own machine, with lengths chosen so the expected counts can be worked out by hand.
 */
#include <memory>
#include <string>

#include "Figure.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Idle loops; "Jump" (a trigger) leaves it for a jump that returns at its end; "Speed" (a
// float) above 0.5 runs while "Grounded" (a bool) holds; "Hurt" (an int) of 2 goes to Hit from
// any state.
std::shared_ptr<AnimatorController> RunnerMachine() {
  auto c = std::make_shared<AnimatorController>();
  // Grounded starts at 1, so a test that sets Speed alone can reach Run.
  c->Parameter("Jump", AnimatorParameterType::Trigger)
      .Parameter("Speed", AnimatorParameterType::Float)
      .Parameter("Grounded", AnimatorParameterType::Bool, 1)
      .Parameter("Hurt", AnimatorParameterType::Int);
  // The number is the state's length in seconds, and false means it does not loop. The first state
  // declared is the one the machine starts in.
  c->State("Idle", 1.0f).clip = "idle";
  c->State("Jump", 0.5f, false).clip = "jump";
  c->State("Run", 0.6f).clip = "run";
  c->State("Hit", 0.5f, false);
  c->Transition("Idle", "Jump").conditions = {{"Jump", ConditionMode::If}};
  // This transition has no conditions, so the exit time alone fires it. Exit time is counted in
  // passes of the state: 1 here means 0.5 s.
  auto& back = c->Transition("Jump", "Idle");
  back.hasExitTime = true;
  back.exitTime = 1;
  // Both conditions must hold; a Speed of 0.6 without Grounded stays in Idle.
  c->Transition("Idle", "Run").conditions = {{"Speed", ConditionMode::Greater, 0.5f},
                                             {"Grounded", ConditionMode::If}};
  // At exactly 0.5 neither this condition nor the Greater one above holds, so the current state is
  // kept.
  c->Transition("Run", "Idle").conditions = {{"Speed", ConditionMode::Less, 0.5f}};
  c->Transition("*", "Hit").conditions = {{"Hurt", ConditionMode::Equals, 2}};
  return c;
}

class AnimatorTest : public EngineTest {
 protected:
  // The listener is added after the controller is set and still hears the entry state, which is
  // why the expected logs begin with "Idle". A second animator made in the same test appends to
  // the same string.
  Animator* Make(std::shared_ptr<const AnimatorController> c = RunnerMachine()) {
    Animator* a = MakeFigure()->AddComponent<Animator>();
    a->SetController(std::move(c));
    a->onStateEntered.AddListener([this](const std::string& s) { entered += s + " "; });
    return a;
  }
  std::string entered;
};

}  // namespace

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnce) {
  Animator* a = Make();
  RunFrames(2);
  EXPECT_EQ(a->currentState(), "Idle");
  a->SetTrigger("Jump");
  a->SetTrigger("Jump");  // setting it twice is still one trigger
  RunFrames(1);
  EXPECT_EQ(a->currentState(), "Jump");
  // Time for several 0.5 s jumps, so a trigger that was not used up would show as a second "Jump"
  // in the log.
  RunSeconds(2.0);  // the jump ends and goes back to idle; the trigger is used up
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_EQ(entered, "Idle Jump Idle ");
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionCanUseItOrIsReset) {
  Animator* a = Make();
  a->SetFloat("Speed", 1);
  RunFrames(2);
  ASSERT_EQ(a->currentState(), "Run");
  a->SetTrigger("Jump");  // no jump out of a run
  RunFrames(10);
  a->SetFloat("Speed", 0);
  // Room for two changes, Run to Idle and then Idle to Jump; the jump lasts 0.5 s, so it is still
  // playing when checked.
  RunFrames(2);
  EXPECT_EQ(a->currentState(), "Jump") << "the pending trigger fires once idle";

  // Returns to the entry state, so that Idle below shows the trigger was withdrawn and not merely
  // waiting for a usable transition.
  a->Rebind();
  RunFrames(1);
  a->SetTrigger("Jump");
  a->ResetTrigger("Jump");
  RunFrames(5);
  EXPECT_EQ(a->currentState(), "Idle");
}

TEST_F(AnimatorTest, ConditionsOnNumbersAndFlags) {
  struct Case {
    float speed;
    bool grounded;
    int hurt;
    const char* state;
  } cases[] = {
      {0.4f, true, 0, "Idle"}, {0.6f, true, 0, "Run"},  {0.6f, false, 0, "Idle"},
      {0.6f, true, 2, "Hit"},  {0.0f, true, 1, "Idle"}, {0.0f, false, 2, "Hit"},
  };
  // Hurt at 2 wins even when Speed asks for Run, because its transition leaves any state and Hit
  // has no way out. Hurt at 1 does nothing, since Equals needs the exact number.
  for (const Case& c : cases) {
    Animator* a = Make();
    a->SetFloat("Speed", c.speed);
    a->SetBool("Grounded", c.grounded);
    a->SetInteger("Hurt", c.hurt);
    RunFrames(3);
    EXPECT_EQ(a->currentState(), c.state)
        << "speed " << c.speed << " grounded " << c.grounded << " hurt " << c.hurt;
    Destroy(&a->gameObject());
  }
}

TEST_F(AnimatorTest, ExitTimeHoldsTheTransitionUntilTheStateEnds) {
  Animator* a = Make();
  a->SetTrigger("Jump");
  RunFrames(1);
  // One frame plus 0.45 s is about 0.47 s, just inside the jump; the 0.1 s below takes it to about
  // 0.57 s, past its end.
  RunSeconds(0.45);  // 0.5 s jump
  EXPECT_EQ(a->currentState(), "Jump");
  RunSeconds(0.1);
  EXPECT_EQ(a->currentState(), "Idle");
}

TEST_F(AnimatorTest, EventAtAClipTimeCallsItsBindingOncePerPass) {
  struct Case {
    double frame;  // real seconds per frame
    float speed;
    int calls;  // in 3 s of a 1 s looping clip with an event at 0.5 s
  } cases[] = {{1.0 / 60, 1, 3}, {1.0 / 60, 2, 6}, {0.25, 1, 3}, {0.3, 1, 3}, {1.0 / 30, 0.75f, 2}};
  for (const Case& c : cases) {
    auto machine = std::make_shared<AnimatorController>();
    machine->Parameter("speedMulti", AnimatorParameterType::Float, 1);
    AnimatorState& walk = machine->State("Walk", 1.0f);
    walk.speedParameter = "speedMulti";
    walk.events = {{0.5f, "OnStep"}};
    Animator* a = Make(machine);
    a->SetFloat("speedMulti", c.speed);
    int calls = 0;
    a->AddEventListener("OnStep", [&] { ++calls; });
    engine->RunSeconds(3.0, c.frame);
    EXPECT_EQ(calls, c.calls) << "frames of " << c.frame << " s at speed " << c.speed;
    Destroy(&a->gameObject());
    RunFrames(1);
  }
}

TEST_F(AnimatorTest, EventsAtTheEdgesOfAClipFireOnceEach) {
  auto machine = std::make_shared<AnimatorController>();
  machine->Parameter("Again", AnimatorParameterType::Trigger);
  AnimatorState& roar = machine->State("Roar", 0.5f, false);
  roar.events = {{0.0f, "OnRoar"}, {0.5f, "OnAttackFinished"}};
  machine->State("Loop", 0.5f).events = {{0.0f, "Start"}, {0.5f, "End"}};
  auto& t = machine->Transition("Roar", "Loop");
  t.hasExitTime = true;
  // Three passes of 0.5 s put the change at 1.5 s, after the first check at 1.4 s.
  t.exitTime = 3;  // the roar holds its last pose for a while first
  Animator* a = Make(machine);
  std::string log;
  // The name is captured by value because the loop variable changes, while the log is shared by
  // reference.
  for (const char* e : {"OnRoar", "OnAttackFinished", "Start", "End"})
    a->AddEventListener(e, [&log, e] { log += std::string(e) + " "; });
  RunSeconds(1.4);
  EXPECT_EQ(log, "OnRoar OnAttackFinished ") << "a clip that does not loop passes once";
  log.clear();
  // The total is now 2.95 s, or 1.45 s inside the loop. Starts fall at 1.5, 2.0 and 2.5 s and ends
  // at 2.0 and 2.5 s; the third end, at 3.0 s, is not reached.
  RunSeconds(1.55);  // into the loop, nearly three passes
  EXPECT_EQ(log, "Start End Start End Start ");
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreIgnoredAndLogged) {
  Log::SetQuiet(true);
  Animator* a = Make();
  // Cleared after Make(), so the three warnings come from the three setters below.
  Log::ResetCounts();
  a->SetBool("Fly", true);
  a->SetFloat("Jump", 1);  // a trigger, not a float
  a->SetTrigger("Speed");
  EXPECT_EQ(Log::Count(LogLevel::Warning), 3);
  EXPECT_FALSE(a->HasParameter("Fly"));
  EXPECT_EQ(a->GetFloat("Speed"), 0.0f);
  RunFrames(2);
  // Still Idle: the float written to "Jump" did not set the trigger.
  EXPECT_EQ(a->currentState(), "Idle");
  Log::SetQuiet(false);
}

TEST_F(AnimatorTest, BadTransitionsAreDroppedWithAMessage) {
  Log::SetQuiet(true);
  auto c = RunnerMachine();
  c->Transition("Idle", "Fly").conditions = {{"Jump", ConditionMode::If}};
  c->Transition("Idle", "Hit").conditions = {{"Wings", ConditionMode::If}};
  c->Transition("Idle", "Hit").conditions = {{"Speed", ConditionMode::If}};  // a float as a flag
  // Cleared before Make(), because the errors are logged when the controller is set: one for the
  // unknown state, one for the unknown parameter and one for the float used as a flag.
  Log::ResetCounts();
  Animator* a = Make(c);
  EXPECT_EQ(Log::Count(LogLevel::Error), 3);
  // The good jump must still work, although one of the dropped transitions used the same trigger.
  a->SetTrigger("Jump");
  RunFrames(2);
  EXPECT_EQ(a->currentState(), "Jump");
  Log::SetQuiet(false);
}

TEST_F(AnimatorTest, SwitchingOffResetsDisablingFreezesRebindResets) {
  Animator* a = Make();
  a->SetFloat("Speed", 1);
  RunSeconds(0.5);
  ASSERT_EQ(a->currentState(), "Run");

  a->SetEnabled(false);
  float t = a->normalizedTime();
  RunSeconds(0.5);
  EXPECT_EQ(a->currentState(), "Run");
  EXPECT_EQ(a->normalizedTime(), t) << "a disabled animator stands still";
  a->SetEnabled(true);

  // No frame runs between off and on, so the reset comes from the switch itself. It clears the
  // parameters as well as the state; otherwise Speed would lead straight back to Run.
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);
  RunFrames(1);
  EXPECT_EQ(a->currentState(), "Idle") << "a model shown again starts at its entry state";
  EXPECT_EQ(a->GetFloat("Speed"), 0.0f);

  a->SetFloat("Speed", 1);
  RunFrames(2);
  ASSERT_EQ(a->currentState(), "Run");
  a->Rebind();
  EXPECT_EQ(a->GetFloat("Speed"), 0.0f);
  RunFrames(1);
  EXPECT_EQ(a->currentState(), "Idle");
}

TEST_F(AnimatorTest, GameTimeDrivesIt) {
  Animator* a = Make();
  RunFrames(1);
  // The time scale is global, so it is set back to 1 at the end.
  Time::SetTimeScale(0);
  float t = a->normalizedTime();
  RunSeconds(1);
  EXPECT_EQ(a->normalizedTime(), t);
  Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, CycleOffsetStartsTheStatePartWay) {
  auto c = std::make_shared<AnimatorController>();
  c->Parameter("cycleOffset", AnimatorParameterType::Float);
  c->State("Graze", 2.0f).cycleOffsetParameter = "cycleOffset";
  Animator* a = Make(c);
  // Set before the first frame, because the offset is read when the state is entered.
  a->SetFloat("cycleOffset", 0.25f);
  RunFrames(1);
  // One frame of 1/60 s is 0.0083 of the 2 s state, so the expected value is about 0.2583.
  EXPECT_NEAR(a->normalizedTime(), 0.25f + (1.0f / 60) / 2.0f, 1e-4f);
}
