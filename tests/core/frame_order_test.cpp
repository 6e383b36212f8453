// The order of one frame's work, from input to the scene switch, as Engine.h lists it.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tweens/ValueTween.h"
#include "support/TestEngine.h"
#include "support/TestLog.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::TestLog;

namespace {

TestLog* gLog = nullptr;

// Notes every hook of the frame; on its second update it asks for a destroy and a scene load.
class FrameNoter : public Component {
 public:
  GameObject* victim = nullptr;
  void OnStart() override {
    gLog->Add("start");
    CallLater("call", 0, [] { gLog->Add("call"); });
    StartRoutine(AfterAFrame());
    StartRoutine(AfterAFixedStep());
    ValueTween::To(this, 0, 1, 10, [](float) { gLog->Add("tween"); });
  }
  void OnFixedStep() override { gLog->Add("fixed"); }
  void OnTriggerEnter(Collider&) override { gLog->Add("contact"); }
  void OnUpdate() override {
    gLog->Add("update");
    if (++updates_ == 2) {
      Destroy(victim);
      SceneManager::LoadScene("Next");
    }
  }
  void OnLateUpdate() override { gLog->Add("late"); }

 private:
  Routine AfterAFrame() {
    co_await NextFrame();
    gLog->Add("routine");
    co_await EndOfFrame();
    gLog->Add("end-routine");
  }
  Routine AfterAFixedStep() {
    co_await FixedStep();
    gLog->Add("fixed-routine");
  }
  int updates_ = 0;
};

class DestroyNoter : public Component {
 public:
  void OnDestroy() override { gLog->Add("destroy"); }
};

class FrameOrderTest : public EngineTest {
 protected:
  FrameOrderTest() { gLog = &log; }
  ~FrameOrderTest() override {
    engine.reset();
    gLog = nullptr;
  }
  // Notes a step of the engine under a name.
  void Listen(Event<>& step, const char* name) {
    step.AddListener([name] { gLog->Add(name); });
  }
  // Runs one frame of one fixed step and returns what it noted.
  std::string Frame() {
    log.Clear();
    engine->Tick(Time::fixedDeltaTime());
    return log.Joined();
  }
  TestLog log;
};

TEST_F(FrameOrderTest, AFrameRunsItsStepsInTheOrderOfEngineH) {
  SceneManager::Register("Next", [](Scene&) { gLog->Add("scene"); });
  Listen(engine->onInput, "input");
  Listen(engine->onServiceAnswers, "answers");
  Listen(engine->onUiPointer, "pointer");
  Listen(engine->onOverlays, "overlays");
  Listen(engine->onAudio, "audio");
  Listen(engine->onTimedDespawns, "despawns");
  Listen(engine->onCull, "cull");
  Listen(engine->onRender, "render");
  Listen(engine->onEndOfFrame, "end");

  // A trigger volume that a ball already overlaps: it is entered in the first fixed step.
  GameObject* box = GameObject::Create("Box");
  auto* volume = box->AddComponent<BoxCollider>();
  volume->SetSize(Vec3(2));
  volume->SetTrigger(true);
  auto* noter = box->AddComponent<FrameNoter>();
  GameObject* ball = GameObject::Create("Ball");
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>()->SetUseGravity(false);
  noter->victim = GameObject::Create("Victim");
  noter->victim->AddComponent<DestroyNoter>();
  KeepAcrossScenes(box);
  KeepAcrossScenes(ball);
  KeepAcrossScenes(noter->victim);

  // The first frame: nothing has started at the fixed step, so the components start after it.
  EXPECT_EQ(Frame(),
            "input answers pointer contact start update call tween overlays audio despawns late "
            "cull render end");
  // The second: every step, then the destroy and the requested scene.
  EXPECT_EQ(
      Frame(),
      "input answers pointer fixed fixed-routine update routine tween overlays audio despawns "
      "late cull render end-routine end destroy scene");
}

// Notes its update and late update; its first update destroys the victim.
class HalfNoter : public Component {
 public:
  GameObject* victim = nullptr;
  void OnUpdate() override {
    gLog->Add("update");
    if (victim) Destroy(victim), victim = nullptr;
  }
  void OnLateUpdate() override { gLog->Add("late"); }
};

// The executable shows the previous frame between the two halves: the logic half must end
// before the render, and the render half run everything after it.
TEST_F(FrameOrderTest, AFrameSplitsIntoItsLogicAndItsRenderAtTheRender) {
  Listen(engine->onInput, "input");
  Listen(engine->onCull, "cull");
  Listen(engine->onRender, "render");
  Listen(engine->onEndOfFrame, "end");
  auto* noter = GameObject::Create("Noter")->AddComponent<HalfNoter>();
  noter->victim = GameObject::Create("Victim");
  noter->victim->AddComponent<DestroyNoter>();
  log.Clear();
  engine->TickLogic(Time::fixedDeltaTime());
  EXPECT_EQ(log.Joined(), "input update late cull");
  log.Clear();
  engine->TickRender();
  EXPECT_EQ(log.Joined(), "render end destroy");
}

}  // namespace
