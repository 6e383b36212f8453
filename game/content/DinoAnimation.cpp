/*
 * Makes the dinosaurs' pose clips in code, builds the state machines that play them, and wires
 * both to a figure. Clips are registered by name and states refer to them by the same name, so
 * each machine builder calls RegisterClips first. The machines are built once and shared as const
 * objects; what differs per dinosaur lives in its own Animator. AnimateDino joins the parts: timed
 * events in the body's states reach listeners by name, and those forward them to the relay on the
 * same figure.
 */
#include "game/content/DinoAnimation.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/PoseClip.h"
#include "engine/core/GameObject.h"
#include "game/world/SceneryCreatures.h"

namespace dino_animation {

namespace {

using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::AnimatorState;
using engine::ConditionMode;
using engine::PoseClip;
using V = engine::Vec3;

// The clips, states and transitions of the idles are all looped over this count. Raising it also
// needs a new entry in heads[] in RegisterClips.
constexpr int kIdles = 5;
// Counted from 1, like the state names and "IdleCounter"; the matching head pose is heads[2].
constexpr int kRoaringIdle = 3;                           // the idle whose head goes up in a roar
// A leg name belongs in just one of the two groups, since the run clip gives them opposite angles
// at the same times.
const char* const kLegsA[] = {"LegL", "LegFL", "LegBR"};  // swing together
const char* const kLegsB[] = {"LegR", "LegFR", "LegBL"};  // and the other way

std::shared_ptr<PoseClip> Clip(const std::string& name, float length, bool loop) {
  return std::make_shared<PoseClip>(name, length, loop);
}

// Legs swing about the figure's z axis (the dinosaur faces -X); the head nods about z too and
// turns about y; the tail sways about y.
void RegisterClips() {
  // The lambda runs only when the static is first initialised, so several machine builders can
  // call this and the clips are still registered once.
  static const bool done = [] {
    auto idle = Clip("dino_idle", 2.4f, true);
    idle->Key("Body", 0, V(0)).Key("Body", 1.2f, V(0), V(0, 0.03f, 0)).Key("Body", 2.4f, V(0));
    idle->Key("Head", 0, V(0)).Key("Head", 1.2f, V(0, 0, 5)).Key("Head", 2.4f, V(0));
    idle->Key("Tail", 0, V(0, -6, 0)).Key("Tail", 1.2f, V(0, 6, 0)).Key("Tail", 2.4f, V(0, -6, 0));
    PoseClip::Register(idle);

    auto run = Clip("dino_run", 0.5f, true);
    // The signs go 1, -1, 1, so group A swings 32, -32, 32 degrees while group B does the reverse.
    // The last key equals the first, which lets the loop close without a jump. Comparing floats
    // with == is exact here because t is copied from the same literals.
    for (float t : {0.0f, 0.25f, 0.5f}) {
      const float s = t == 0.25f ? -1.0f : 1.0f;
      for (const char* leg : kLegsA)
        run->Key(leg, t, V(0, 0, 32 * s));
      for (const char* leg : kLegsB)
        run->Key(leg, t, V(0, 0, -32 * s));
      run->Key("Tail", t, V(0, 8 * s, 0));
    }
    // The body rises twice per cycle, midway between the leg extremes at 0, 0.25 and 0.5, so there
    // is one bob for each swing of the legs.
    for (float t : {0.0f, 0.125f, 0.25f, 0.375f, 0.5f}) {
      const bool up = t == 0.125f || t == 0.375f;
      run->Key("Body", t, V(0, 0, 4), V(0, up ? 0.06f : 0.0f, 0));
      run->Key("Head", t, V(0, 0, up ? 4.0f : -3.0f));
    }
    PoseClip::Register(run);

    auto eat = Clip("dino_eat", 1.6f, true);
    eat->Key("Head", 0, V(0, 0, 35), V(0, -0.3f, 0))
        .Key("Head", 0.8f, V(0, 0, 45), V(0, -0.38f, 0))
        .Key("Head", 1.6f, V(0, 0, 35), V(0, -0.3f, 0));
    eat->Key("Neck", 0, V(0, 0, 20), V(0, -0.15f, 0));
    eat->Key("Tail", 0, V(0, -5, 0)).Key("Tail", 0.8f, V(0, 5, 0)).Key("Tail", 1.6f, V(0, -5, 0));
    PoseClip::Register(eat);

    // Idle 1 looks left, 2 right, 3 roars, 4 sniffs the ground, 5 wags the tail.
    const V heads[kIdles] = {V(0, 35, 0), V(0, -35, 0), V(0, 0, -28), V(0, 0, 32), V(0)};
    // Each idle takes 0.4 s to reach its head pose, holds it until 1.2 s and is back at neutral at
    // 1.6 s, where the machine blends to the plain idle. Positive z lowers the head, as in the
    // eating clip, so the roar's -28 raises it.
    for (int i = 0; i < kIdles; ++i) {
      auto c = Clip("dino_idle" + std::to_string(i + 1), 1.6f, false);
      c->Key("Head", 0, V(0)).Key("Head", 0.4f, heads[i]).Key("Head", 1.2f, heads[i]);
      c->Key("Head", 1.6f, V(0));
      // i counts from 0 while the clip names count from 1: 3 here is "dino_idle4", the sniff, and
      // 4 below is "dino_idle5", the tail wag.
      if (i == 3) c->Key("Body", 0, V(0)).Key("Body", 0.4f, V(0, 0, 6)).Key("Body", 1.6f, V(0));
      if (i == 4)
        for (int k = 0; k <= 8; ++k)
          c->Key("Tail", 0.2f * k, V(0, k % 2 ? 22.0f : -22.0f, 0));
      PoseClip::Register(c);
    }

    // The lunge is furthest out at 0.2 s, the moment at which the "Attack" state fires "OnAttack".
    // Move the two together, or the blow lands before or after the visible bite.
    auto attack = Clip("dino_attack", 0.6f, false);
    attack->Key("Head", 0, V(0))
        .Key("Head", 0.2f, V(0, 0, 15), V(-0.35f, -0.1f, 0))
        .Key("Head", 0.6f, V(0));
    attack->Key("Body", 0, V(0)).Key("Body", 0.2f, V(0, 0, 8)).Key("Body", 0.6f, V(0));
    PoseClip::Register(attack);

    // Lying: the body on the ground, the legs folded; getting up is the way back.
    auto lie = Clip("dino_lie", 2, true);
    auto getUp = Clip("dino_getup", 1.2f, false);
    struct Low {
      const char* part;
      V euler, offset;
    };
    const Low lows[] = {
        {"Body", V(0), V(0, -0.45f, 0)},        {"Belly", V(0), V(0, -0.45f, 0)},
        {"Neck", V(0), V(0, -0.4f, 0)},         {"Head", V(0, 0, 10), V(0, -0.45f, 0)},
        {"Tail", V(0), V(0, -0.4f, 0)},         {"LegL", V(0, 0, 80), V(0, -0.2f, 0)},
        {"LegR", V(0, 0, 80), V(0, -0.2f, 0)},  {"LegFL", V(0, 0, 80), V(0, -0.2f, 0)},
        {"LegFR", V(0, 0, 80), V(0, -0.2f, 0)}, {"LegBL", V(0, 0, -80), V(0, -0.2f, 0)},
        {"LegBR", V(0, 0, -80), V(0, -0.2f, 0)}};
    // Both clips take the same low pose at time 0, so getting up starts from the lying pose. It
    // then runs to zero angles and offsets at 1.2 s, the clip's full length.
    for (const Low& l : lows) {
      lie->Key(l.part, 0, l.euler, l.offset);
      getUp->Key(l.part, 0, l.euler, l.offset).Key(l.part, 1.2f, V(0), V(0));
    }
    lie->Key("Head", 1, V(0, 0, 14), V(0, -0.45f, 0));
    PoseClip::Register(lie);
    PoseClip::Register(getUp);

    // A blink: the eyes sink into the head for a moment.
    auto blink = Clip("dino_blink", 0.2f, false);
    for (const char* eye : {"EyeL", "EyeR"}) {
      // The fourth letter of the name tells the sides apart, and the z offset is mirrored so that
      // both eyes move toward the middle of the head.
      const V shut(0.06f, -0.08f, eye[3] == 'L' ? 0.22f : -0.22f);
      blink->Key(eye, 0, V(0)).Key(eye, 0.06f, V(0), shut).Key(eye, 0.14f, V(0), shut);
      blink->Key(eye, 0.2f, V(0));
    }
    PoseClip::Register(blink);
    return true;
  }();
  (void)done;
}

// Adds a looping state whose pace and phase follow two parameters, which MakeBody must declare
// under exactly these names. The reference is returned so that the caller can add events to the
// state.
AnimatorState& Looping(AnimatorController& c, const char* name, const char* clip, float length) {
  AnimatorState& s = c.State(name, length, true);
  s.clip = clip;
  s.speedParameter = "speedMulti";
  s.cycleOffsetParameter = "cycleOffset";
  return s;
}

std::shared_ptr<const AnimatorController> MakeBody(Start start) {
  RegisterClips();
  auto c = std::make_shared<AnimatorController>();
  // "IsRun" and "IsEat" start true when the machine enters in that state. Otherwise the IfNot
  // transitions to "Idle" below would have their condition met at once and end the run or the meal
  // as it began.
  c->Parameter("IdleCounter", AnimatorParameterType::Int, 1)
      .Parameter("PlayIdle", AnimatorParameterType::Trigger)
      .Parameter("Idle", AnimatorParameterType::Trigger)
      .Parameter("Attack", AnimatorParameterType::Trigger)
      .Parameter("GetUp", AnimatorParameterType::Trigger)
      .Parameter("PlayRoar", AnimatorParameterType::Trigger)
      .Parameter("Attack_1", AnimatorParameterType::Trigger)
      .Parameter("Attack_2", AnimatorParameterType::Trigger)
      .Parameter("Attack_3", AnimatorParameterType::Trigger)
      .Parameter("IsRun", AnimatorParameterType::Bool, start == Start::Run ? 1.0f : 0.0f)
      .Parameter("IsEat", AnimatorParameterType::Bool, start == Start::Eat ? 1.0f : 0.0f)
      .Parameter("speedMulti", AnimatorParameterType::Float, 1)
      .Parameter("cycleOffset", AnimatorParameterType::Float, 0);

  // The entry state comes first.
  auto idle = [&] { Looping(*c, "Idle", "dino_idle", 2.4f); };
  // The steps are 0.25 s apart, half of the 0.5 s cycle, so each of the two leg groups gets one
  // footfall per cycle.
  auto run = [&] {
    AnimatorState& s = Looping(*c, "Run", "dino_run", 0.5f);
    s.events = {{0.05f, "OnStep"}, {0.3f, "OnStep"}};
  };
  auto eat = [&] { Looping(*c, "Eat", "dino_eat", 1.6f); };
  auto lie = [&] { c->State("Lie", 2, true).clip = "dino_lie"; };
  // The lambdas add their state only when called, so the order of calls in each case is the order
  // of states in the machine. All four cases add the same four states and differ only in which
  // leads.
  switch (start) {
    case Start::Idle:
      idle(), run(), eat(), lie();
      break;
    case Start::Run:
      run(), idle(), eat(), lie();
      break;
    case Start::Eat:
      eat(), idle(), run(), lie();
      break;
    case Start::Lie:
      lie(), idle(), run(), eat();
      break;
  }
  AnimatorState& getUp = c->State("GetUp", 1.2f, false);
  getUp.clip = "dino_getup";
  AnimatorState& attack = c->State("Attack", 0.6f, false);
  attack.clip = "dino_attack";
  // The finishing event comes at 0.55 s, just inside the 0.6 s state, so that it fires before the
  // state is left for "Idle".
  attack.events = {{0.2f, "OnAttack"}, {0.55f, "OnAttackFinished"}};
  for (int i = 1; i <= kIdles; ++i) {
    const std::string name = "Idle" + std::to_string(i);
    AnimatorState& s = c->State(name, 1.6f, false);
    s.clip = "dino_" + std::string("idle") + std::to_string(i);
    s.events = {{0.1f, "OnIdle"}};
    // At 0.4 s the head has just reached its raised pose in the clip, so the roar sounds with the
    // head up.
    if (i == kRoaringIdle) s.events.push_back({0.4f, "OnRoar"});
  }

  // A boss's three blows all strike with the one attack, and its roar is the roaring idle.
  for (const char* trigger : {"Attack", "Attack_1", "Attack_2", "Attack_3"})
    c->Transition("*", "Attack").conditions = {{trigger, ConditionMode::If}};
  c->Transition("*", "Idle" + std::to_string(kRoaringIdle)).conditions = {
      {"PlayRoar", ConditionMode::If}};
  // A trigger alone is not enough: the counter must also match. "PlayIdle" with "IdleCounter" 4
  // leads to "Idle4", while 0 or 6 matches none of these transitions. An idle begun from "Eat"
  // returns to "Idle", and goes on to "Eat" from there while "IsEat" is still true.
  for (const char* from : {"Idle", "Eat"})
    for (int i = 1; i <= kIdles; ++i)
      for (const char* trigger : {"PlayIdle", "Idle"})
        c->Transition(from, "Idle" + std::to_string(i)).conditions = {
            {trigger, ConditionMode::If}, {"IdleCounter", ConditionMode::Equals, float(i)}};
  c->Transition("Idle", "Run").conditions = {{"IsRun", ConditionMode::If}};
  c->Transition("Idle", "Eat").conditions = {{"IsEat", ConditionMode::If}};
  c->Transition("Run", "Idle").conditions = {{"IsRun", ConditionMode::IfNot}};
  c->Transition("Eat", "Idle").conditions = {{"IsEat", ConditionMode::IfNot}};
  c->Transition("Lie", "GetUp").conditions = {{"GetUp", ConditionMode::If}};
  // These one-shot states leave by exit time and carry no condition, so they return to "Idle" by
  // themselves, blending over 0.25 s.
  auto back = [&](const std::string& from) {
    engine::AnimatorTransition& t = c->Transition(from, "Idle");
    t.hasExitTime = true;
    t.duration = 0.25f;
  };
  back("GetUp");
  back("Attack");
  for (int i = 1; i <= kIdles; ++i)
    back("Idle" + std::to_string(i));
  return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> BodyController(Start start) {
  // Indexed by the value of Start, so the entries must stay in the order of the enum. The first
  // call builds all four machines, whichever one is asked for.
  static const std::shared_ptr<const AnimatorController> controllers[] = {
      MakeBody(Start::Idle), MakeBody(Start::Run), MakeBody(Start::Eat), MakeBody(Start::Lie)};
  return controllers[static_cast<int>(start)];
}

std::shared_ptr<const AnimatorController> EyesController() {
  static const std::shared_ptr<const AnimatorController> eyes = [] {
    RegisterClips();
    auto c = std::make_shared<AnimatorController>();
    c->Parameter("Blink", AnimatorParameterType::Trigger);
    // "Open" names no clip; only "Blink" moves the eyes. Its 0.2 s matches the length of
    // "dino_blink", which ends with the eyes back in place.
    c->State("Open", 1, true);
    c->State("Blink", 0.2f, false).clip = "dino_blink";
    c->Transition("Open", "Blink").conditions = {{"Blink", ConditionMode::If}};
    engine::AnimatorTransition& open = c->Transition("Blink", "Open");
    open.hasExitTime = true;
    open.duration = 0.02f;
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return eyes;
}

// Expects a figure without these components, since each call adds new ones. The returned pointers
// refer to components added to the figure and its head.
Animated AnimateDino(engine::GameObject& figure, Start start) {
  Animated a;
  a.body = figure.AddComponent<engine::Animator>();
  a.body->SetController(BodyController(start));
  // The eyes get their own animator on the head, so a blink can run over any state of the body. A
  // figure without a direct child "Head" still gets its body and relay, and eyes and blink stay
  // null.
  if (engine::Transform* head = figure.transform().Find("Head")) {
    a.eyes = head->gameObject().AddComponent<engine::Animator>();
    a.eyes->SetController(EyesController());
    a.blink = head->gameObject().AddComponent<myBlink>();
    a.blink->anim = a.eyes;
    a.blink->openEyesWaitTime = {2.5f, 6};
  }
  a.events = figure.AddComponent<MyDinosAnimationEvents>();
  // The listeners capture a reference by value and test it before each call, so none of them
  // depends on the local variable a or calls through an empty reference. The event names must
  // match those set in MakeBody.
  engine::Ref<MyDinosAnimationEvents> relay(a.events);
  a.body->AddEventListener("OnStep", [relay] {
    if (relay) relay->OnStep();
  });
  a.body->AddEventListener("OnIdle", [relay] {
    if (relay) relay->OnIdle();
  });
  a.body->AddEventListener("OnRoar", [relay] {
    if (relay) relay->OnRoar();
  });
  a.body->AddEventListener("OnAttack", [relay] {
    if (relay) relay->OnAttack();
  });
  a.body->AddEventListener("OnAttackFinished", [relay] {
    if (relay) relay->OnAttackFinished();
  });
  return a;
}

}  // namespace dino_animation
