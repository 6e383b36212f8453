// The test components: the resolution slider (never below a quarter), the time-scale
// override, the trigger logger, the keyboard runner on the ground and in the air, the relay.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/devtools/TestComponents.h"
#include "game/foundation/DevicePlatform.h"
#include "services/ServicesFixture.h"

namespace {

// Every test here runs against a device of 1920 by 1080 that records the resolutions asked of it,
// so the expected sizes do not depend on the machine.
class TestComponentsTest : public ServicesTest {
 protected:
  void SetUp() override {
    device = std::make_shared<DevicePlatform>();
    device->width = 1920;
    device->height = 1080;
    DevicePlatform::Install(device);
  }
  // Install is static and outlasts the fixture, so the device is taken out again before the next
  // test.
  void TearDown() override { DevicePlatform::Install(nullptr); }
  std::shared_ptr<DevicePlatform> device;
};

TEST_F(TestComponentsTest, TheResolutionSliderAsksForAFractionNeverBelowAQuarter) {
  auto* o = engine::GameObject::Create("Res");
  auto* res = o->AddComponent<MyTestScreenRes>();
  res->originalResText = o->AddComponent<engine::Text>();
  res->resSlider = engine::GameObject::Create("Slider")->AddComponent<engine::Slider>();
  res->currentResText = res->resSlider->gameObject().AddComponent<engine::Text>();
  // The component fills in its text and the slider's starting value during this frame; the checks
  // below would otherwise read the untouched widgets.
  RunFrames(1);
  EXPECT_EQ(res->originalResText->text, "original device resolution: 1920 X 1080");
  EXPECT_EQ(res->resSlider->value(), 1);
  // Sizes are the fraction times the device size, rounded to nearest: 0.3336 gives 640.5 by 360.3,
  // so 641 by 360, where cutting off would give 640. Both 0 and 0.1 are raised to a quarter, 480
  // by 270.
  struct Case {
    float slider;
    int w, h;
  } cases[] = {{0.5f, 960, 540},
               {0.0f, 480, 270},
               {0.1f, 480, 270},
               {1.0f, 1920, 1080},
               {0.3336f, 641, 360}};
  for (const Case& c : cases) {
    res->resSlider->SetValueWithoutNotify(c.slider);
    res->SetRes();
    // Fatal on purpose: back() on an empty vector is undefined.
    ASSERT_FALSE(device->resolutionsSet.empty());
    EXPECT_EQ(device->resolutionsSet.back(), std::make_pair(c.w, c.h)) << c.slider;
    EXPECT_EQ(res->currentResText->text,
              "current device resolution: " + std::to_string(c.w) + " X " + std::to_string(c.h));
  }
}

TEST_F(TestComponentsTest, TheTimeScaleTesterOverridesAPauseOnTheNextFrame) {
  engine::GameObject::Create("Scale")->AddComponent<MyTimeScaleTester>()->gameTimeScale = 0.5f;
  RunFrames(1);
  // Stands in for a pause made by other code. The tester must write its own 0.5 again during the
  // next frame, not just once at the start.
  engine::Time::SetTimeScale(0);
  RunFrames(1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(TestComponentsTest, TheTestRunnerJumpsOnlyFromTheGroundAndLogsItsTriggers) {
  auto* ground = engine::GameObject::Create("Ground");
  ground->SetLayer(6);
  // The box is one unit high and centred at -0.5, so its top face lies at height 0 and the runner
  // starts just above it.
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 10});
  auto* runner = engine::GameObject::Create("Runner");
  runner->transform().SetPosition({0, 1.05f, 0});
  auto* c = runner->AddComponent<SimplePlayerController>();
  c->rb = runner->AddComponent<engine::Rigidbody>();
  c->rb->SetConstraints(engine::kFreezeRotation);
  c->cc = runner->AddComponent<engine::CapsuleCollider>();
  runner->AddComponent<PlayerOnTriggerEnter>();
  auto* enemy = engine::GameObject::Create("Enemy");
  enemy->SetTag("Enemy");
  // The runner moves along +x from 0, so it must pass this point. As a trigger the box reports the
  // overlap without blocking the run.
  enemy->transform().SetPosition({3, 1, 0});
  enemy->AddComponent<engine::BoxCollider>()->SetTrigger(true);
  RunSeconds(0.5);
  EXPECT_TRUE(c->isGrounded);
  EXPECT_NEAR(c->rb->velocity().x, c->moveSpeed, 0.01f);
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, c->defaultGravityValue);
  // The key is held for a single frame and then released, so the jump comes from one press and not
  // from a held key.
  engine::Input::FeedKey(engine::Key::Up, true);
  RunFrames(1);
  engine::Input::FeedKey(engine::Key::Up, false);
  RunFrames(6);
  EXPECT_FALSE(c->isGrounded);
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, c->defaultGravityValue * c->jumpGravityMultiplier);
  const float rising = c->rb->velocity().y;
  EXPECT_GT(rising, 0);
  // The six extra frames under the stronger jump gravity have already slowed the rise, so the
  // speed is positive but below the starting jumpForce.
  EXPECT_LT(rising, c->jumpForce);
  // Airborne: the arrows do nothing.
  engine::Input::FeedKey(engine::Key::Down, true);
  RunFrames(1);
  engine::Input::FeedKey(engine::Key::Down, false);
  engine::Input::FeedKey(engine::Key::Up, true);
  RunFrames(1);
  engine::Input::FeedKey(engine::Key::Up, false);
  EXPECT_FALSE(c->isSliding);
  // A second jump would have set the upward speed back towards jumpForce; a speed still falling
  // shows that Up was ignored in the air.
  EXPECT_LT(c->rb->velocity().y, rising);
  RunSeconds(1.5);
  EXPECT_TRUE(engine::Log::Contains("Player triggered"));
  // The ground is a solid collider, so touching it must not reach the trigger logger; the enemy is
  // the only trigger in the scene.
  EXPECT_FALSE(engine::Log::Contains("Something else triggered"));
}

TEST_F(TestComponentsTest, TheHitRelayPushesTheNearestBodyAndTakesItsLane) {
  auto* relay = engine::GameObject::Create("Relay")->AddComponent<SimpleThisRef>();
  for (float x : {0.0f, 5.0f}) {
    auto* body = engine::GameObject::Create("Body");
    body->transform().SetPosition({x, 0, 0});
    body->AddComponent<engine::BoxCollider>();
    auto* rb = body->AddComponent<engine::Rigidbody>();
    // Without gravity the push is the only thing that can change these velocities.
    rb->SetUseGravity(false);
    relay->listRigidbodies.push_back(rb);
  }
  // Index 0 picks the lane at -2, and lanes are removed by value, not by index, so its duplicate
  // at index 2 goes as well and two of the four remain.
  relay->auto_disponibleLines = {{-2, 0, 0}, {0, 0, 0}, {-2, 0, 0}, {2, 0, 0}};
  relay->auto_randomIntNoRepeat = 0;
  RunFrames(1);
  // The hit point at x = 4.5 is 0.5 from the second body and 4.5 from the first, so only the
  // second may gain speed along z.
  relay->Hit({0, 0, 4}, {4.5f, 0, 0});
  RunFrames(2);
  EXPECT_GT(relay->listRigidbodies[1]->velocity().z, 0);
  EXPECT_FLOAT_EQ(relay->listRigidbodies[0]->velocity().z, 0);
  EXPECT_EQ(relay->auto_disponibleLines,
            (std::vector<engine::Vec3>{{0, 0, 0}, {2, 0, 0}}));  // both -2 lanes went
  relay->auto_randomIntNoRepeat = 9;                             // out of the list: the lanes stay
  relay->Hit({0, 0, 1}, {0, 0, 0});
  EXPECT_EQ(relay->auto_disponibleLines.size(), 2u);
}

}  // namespace
