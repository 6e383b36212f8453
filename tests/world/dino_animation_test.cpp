// The dinosaurs' animations: what each parameter plays, the footfalls of the run reaching the
// relay (and through it the run's step shake), the eyes' blink over the body's pose, the
// long-necks of the menu getting up one after the other; and the characters' idles in the menu.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/content/CharacterModels.h"
#include "game/content/DinoAnimation.h"
#include "game/content/PropFigures.h"
#include "game/world/SceneryCreatures.h"
#include "support/TestEngine.h"

namespace {

using dino_animation::Start;
using engine::Animator;
using engine::GameObject;

// Builds dinosaur figures and menu characters, drives their animators through parameters and
// checks the state reached, the events sent and the poses shown. A parameter takes effect as
// frames run, so the tests let the starting state settle, set the parameter, run on and only then
// look. The body and the eyes have separate animators on one figure, and footfalls, roars and
// attacks reach listeners through the events relay returned along with them.
class DinoAnimationTest : public testing_support::EngineTest {
 protected:
  // Each call makes a new rex at scale 1 without a parent and starts its animation in the given
  // state, so no trigger or counter carries over from an earlier figure.
  dino_animation::Animated Dino(Start start) {
    GameObject* figure =
        prop_figures::BuildDino(prop_figures::DinoKind::Rex,
                                prop_figures::DinoColor(prop_figures::DinoKind::Rex), 1, nullptr);
    return dino_animation::AnimateDino(*figure, start);
  }
};

// Different parameters may lead to one state: PlayRoar plays Idle3, and Attack, Attack_1 and
// Attack_3 all play Attack. The names in the table are therefore part of what callers rely on.
TEST_F(DinoAnimationTest, ParametersPlayTheirStates) {
  struct Case {
    const char* name;
    Start start;
    void (*set)(Animator&);
    const char* state;
  } cases[] = {
      {"still", Start::Idle, [](Animator&) {}, "Idle"},
      {"running", Start::Run, [](Animator&) {}, "Run"},
      {"grazing", Start::Eat, [](Animator&) {}, "Eat"},
      {"lying", Start::Lie, [](Animator&) {}, "Lie"},
      {"idle three", Start::Idle,
       [](Animator& a) {
         // The counter selects the idle and the trigger starts it, so the counter is set first.
         a.SetInteger("IdleCounter", 3);
         a.SetTrigger("PlayIdle");
       },
       "Idle3"},
      {"the boss's idle trigger", Start::Eat,
       [](Animator& a) {
         a.SetInteger("IdleCounter", 5);
         a.SetTrigger("Idle");
       },
       "Idle5"},
      {"starts running", Start::Idle, [](Animator& a) { a.SetBool("IsRun", true); }, "Run"},
      {"stops running", Start::Run, [](Animator& a) { a.SetBool("IsRun", false); }, "Idle"},
      {"attacks while running", Start::Run, [](Animator& a) { a.SetTrigger("Attack"); }, "Attack"},
      {"gets up", Start::Lie, [](Animator& a) { a.SetTrigger("GetUp"); }, "GetUp"},
      {"a boss's roar", Start::Run, [](Animator& a) { a.SetTrigger("PlayRoar"); }, "Idle3"},
      {"a boss's first blow", Start::Run, [](Animator& a) { a.SetTrigger("Attack_1"); }, "Attack"},
      {"a boss's third blow", Start::Idle, [](Animator& a) { a.SetTrigger("Attack_3"); }, "Attack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Animator* body = Dino(c.start).body;
    RunFrames(2);
    c.set(*body);
    // Long enough for the change of state, yet short enough that an idle or attack that plays once
    // is still showing.
    RunFrames(2);
    EXPECT_EQ(body->currentState(), c.state);
  }
}

// These states play once and must return to Idle by themselves within two seconds; getting up must
// not lead back to Lie.
TEST_F(DinoAnimationTest, IdlesAttacksAndGettingUpEndBackAtRest) {
  for (Start start : {Start::Idle, Start::Lie}) {
    Animator* body = Dino(start).body;
    RunFrames(2);
    if (start == Start::Lie) {
      body->SetTrigger("GetUp");
    } else {
      body->SetInteger("IdleCounter", 2);
      body->SetTrigger("PlayIdle");
    }
    RunSeconds(2);
    EXPECT_EQ(body->currentState(), "Idle");
  }
}

TEST_F(DinoAnimationTest, RunFootfallsAndRoarsReachTheRelay) {
  const dino_animation::Animated a = Dino(Start::Run);
  int steps = 0, roars = 0, idles = 0, attacks = 0, finished = 0;
  // The listeners capture local counters by reference, so they are good only while this test body
  // runs.
  a.events->OnStepEvent.AddListener([&] { ++steps; });
  a.events->OnRoarEvent.AddListener([&] { ++roars; });
  a.events->OnIdleEvent.AddListener([&] { ++idles; });
  a.events->OnAttackEvent.AddListener([&] { ++attacks; });
  a.events->OnAttackFinishedEvent.AddListener([&] { ++finished; });
  RunSeconds(1.0);  // two strides of 0.5 s, a footfall each half
  // A footfall every 0.25 s makes four in a second; one more or fewer is allowed, depending on
  // where in the stride the second begins.
  EXPECT_GE(steps, 3);
  EXPECT_LE(steps, 5);
  EXPECT_EQ(roars + idles + attacks, 0);

  a.body->SetTrigger("Attack");
  // One attack must report its blow and its end exactly once each, even though it started out of
  // the run.
  RunSeconds(0.8);
  EXPECT_EQ(attacks, 1);
  EXPECT_EQ(finished, 1);

  // The run is left first, so that the idle is triggered from rest.
  a.body->SetBool("IsRun", false);
  RunFrames(2);
  a.body->SetInteger("IdleCounter", 3);  // the roaring idle
  a.body->SetTrigger("PlayIdle");
  RunSeconds(1.0);
  EXPECT_EQ(idles, 1);
  EXPECT_EQ(roars, 1);
}

TEST_F(DinoAnimationTest, EyesBlinkOverTheRunWithoutStoppingIt) {
  const dino_animation::Animated a = Dino(Start::Run);
  ASSERT_NE(a.eyes, nullptr);
  ASSERT_NE(a.blink, nullptr);
  GameObject* eye = &a.eyes->transform().Find("EyeL")->gameObject();
  RunFrames(2);
  // Measured in local space, so the running body carrying the eye along does not count as movement
  // of the eye.
  const engine::Vec3 open = eye->transform().localPosition();
  a.blink->PlayBlink();
  // Catches the blink midway: the eye has moved by more than 0.05 while the body is still in Run.
  // After another 0.3 s it must be back at its open place.
  RunSeconds(0.1);
  EXPECT_EQ(a.eyes->currentState(), "Blink");
  EXPECT_EQ(a.body->currentState(), "Run");
  EXPECT_GT(glm::length(eye->transform().localPosition() - open), 0.05f);
  RunSeconds(0.3);
  EXPECT_EQ(a.eyes->currentState(), "Open");
  EXPECT_LT(glm::length(eye->transform().localPosition() - open), 1e-3f);
}

TEST_F(DinoAnimationTest, LongNecksGetUpOneAfterTheOther) {
  Animator* first = Dino(Start::Lie).body;
  Animator* second = Dino(Start::Lie).body;
  GameObject* helperGo = GameObject::Create("Brachis");
  // Kept inactive until both animators and the wait are set, so the sequence begins at the switch
  // to active and not half configured.
  helperGo->SetActive(false);
  auto* helper = helperGo->AddComponent<MenuBrachisHelper>();
  helper->animRefFirst = first;
  helper->animRefSecond = second;
  helper->secondsToWait = 1;
  RunFrames(2);
  helperGo->SetActive(true);
  RunSeconds(0.5);
  EXPECT_NE(first->currentState(), "Lie");
  EXPECT_EQ(second->currentState(), "Lie");
  // 1.2 s after the switch, past the wait of 1 s, the second one must have left Lie too; at 0.5 s
  // only the first had.
  RunSeconds(0.7);
  EXPECT_NE(second->currentState(), "Lie");
}

TEST_F(DinoAnimationTest, CharactersPlayTheMenusIdlesAndComeBackToRest) {
  RegisterCharacterModels();
  for (const std::string& id : CharacterModelIds()) {
    SCOPED_TRACE(id);
    GameObject* model = engine::Instantiate(*CharacterModel(id));
    Animator* anim = model->GetComponentInChildren<Animator>(true);
    ASSERT_NE(anim, nullptr);
    RunFrames(2);
    anim->SetInteger("IdleCounter", 4);
    anim->SetTrigger("PlayIdle");
    RunFrames(2);
    EXPECT_EQ(anim->currentState(), "Idle4");
    RunSeconds(2);
    EXPECT_EQ(anim->currentState(), "Idle");
    // Removed at once, so the next character is tested without this one in the scene.
    engine::DestroyImmediate(model);
  }
}

}  // namespace
