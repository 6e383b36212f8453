// Forces, velocities, frozen axes and kinematic bodies.

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace physics_test;
using testing_support::EngineTest;

class BodyTest : public EngineTest {
 protected:
  Rigidbody* Floating(float mass, Vec3 pos = Vec3(0, 10, 0)) {
    Rigidbody* rb = MakeBall("Ball", pos, mass);
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0);
    return rb;
  }
};

TEST_F(BodyTest, ForceModesAndMass) {
  struct Case {
    ForceMode mode;
    float mass;
    float expected;  // velocity along X after one push of 4 and one fixed step
  };
  const Case cases[] = {
      {ForceMode::VelocityChange, 1, 4}, {ForceMode::VelocityChange, 8, 4},
      {ForceMode::Impulse, 1, 4},        {ForceMode::Impulse, 8, 0.5f},
      {ForceMode::Force, 1, 4 * 0.02f},  {ForceMode::Force, 8, 0.5f * 0.02f},
  };
  for (const Case& c : cases) {
    Rigidbody* rb = Floating(c.mass);
    RunFrames(2);
    rb->AddForce(Vec3(4, 0, 0), c.mode);
    const double start = Time::fixedTime();
    while (Time::fixedTime() == start)
      RunFrames(1);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << int(c.mode) << " mass " << c.mass;
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0, 1e-6f);
    DestroyImmediate(&rb->gameObject());
  }
}

TEST_F(BodyTest, AnImpulseOffTheCentreSpinsTheBody) {
  Rigidbody* rb = Floating(2);
  RunFrames(2);
  // Pushed along +Z at a point on +X: it moves along +Z and turns about -Y.
  rb->AddForceAtPosition(Vec3(0, 0, 2), rb->transform().position() + Vec3(0.5f, 0, 0),
                         ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().z, 1, 1e-5f);
  Vec3 w = rb->angularVelocity();
  EXPECT_LT(w.y, -1);
  EXPECT_NEAR(w.x, 0, 1e-5f);
  EXPECT_NEAR(w.z, 0, 1e-5f);
  Quat before = rb->transform().rotation();
  RunSeconds(0.5);
  EXPECT_LT(std::abs(glm::dot(before, rb->transform().rotation())), 0.99f);

  // At the centre of mass the same impulse only moves it.
  Rigidbody* still = Floating(2, Vec3(5, 10, 0));
  RunFrames(1);
  still->AddForceAtPosition(Vec3(0, 0, 2), still->worldCenterOfMass(), ForceMode::Impulse);
  EXPECT_NEAR(glm::length(still->angularVelocity()), 0, 1e-6f);
}

TEST_F(BodyTest, TorqueModes) {
  Rigidbody* a = Floating(1);
  Rigidbody* b = Floating(50, Vec3(5, 10, 0));
  RunFrames(1);
  a->AddTorque(Vec3(0, 3, 0), ForceMode::VelocityChange);
  b->AddTorque(Vec3(0, 3, 0), ForceMode::VelocityChange);
  EXPECT_NEAR(a->angularVelocity().y, 3, 1e-5f);
  EXPECT_NEAR(b->angularVelocity().y, 3, 1e-5f);
  Rigidbody* c = Floating(1, Vec3(-5, 10, 0));
  RunFrames(1);
  c->AddTorque(Vec3(0, 0.1f, 0), ForceMode::Impulse);
  // A solid sphere of radius 0.5 and mass 1: I = 0.1, so the impulse gives 1 rad/s.
  EXPECT_NEAR(c->angularVelocity().y, 1, 1e-3f);
}

TEST_F(BodyTest, FrozenAxesHoldWhateverPushesTheBody) {
  MakeGround();
  Rigidbody* rb = MakeBall("Runner", Vec3(0, 3, 0));
  rb->SetConstraints(kFreezePositionX | kFreezeRotation);
  RunFrames(1);
  const float x = rb->transform().position().x;
  const Quat rot = rb->transform().rotation();
  rb->AddForceAtPosition(Vec3(5, 0, 2), rb->transform().position() + Vec3(0, 0.4f, 0),
                         ForceMode::Impulse);
  rb->AddTorque(Vec3(3, 3, 3), ForceMode::VelocityChange);
  rb->SetVelocity(Vec3(2, 0, 1));
  EXPECT_EQ(rb->velocity().x, 0);
  EXPECT_EQ(rb->angularVelocity(), Vec3(0));
  RunSeconds(2);
  EXPECT_EQ(rb->transform().position().x, x);
  EXPECT_GT(std::abs(glm::dot(rot, rb->transform().rotation())), 0.99999f);
  EXPECT_GT(rb->transform().position().z, 0.3f);           // free axes still move (sliding)
  EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);  // and gravity still acts

  // Freezing a moving axis stops it at once.
  rb->SetVelocity(Vec3(0, 0, 3));
  rb->SetConstraints(kFreezePositionZ);
  EXPECT_EQ(rb->velocity().z, 0);
}

TEST_F(BodyTest, KinematicBodiesFollowTheirTransformIgnoreForcesAndPush) {
  MakeGround();
  Rigidbody* pusher = MakeBall("Pusher", Vec3(-3, 0.5f, 0));
  pusher->SetKinematic(true);
  Rigidbody* ball = MakeBall("Ball", Vec3(0, 0.5f, 0));
  RunFrames(2);
  pusher->AddForce(Vec3(100, 0, 0), ForceMode::VelocityChange);
  pusher->SetVelocity(Vec3(5, 0, 0));
  RunFrames(2);
  EXPECT_EQ(pusher->transform().position(), Vec3(-3, 0.5f, 0));
  for (int i = 0; i < 60; ++i) {
    pusher->transform().Translate(Vec3(4.0f / 60, 0, 0));
    RunFrames(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 1, 1e-4f);
  EXPECT_GT(ball->transform().position().x, 1.5f);  // pushed ahead of it

  // Switched to dynamic it starts at rest, whatever it was doing.
  pusher->SetKinematic(false);
  EXPECT_EQ(pusher->velocity(), Vec3(0));
  pusher->AddForce(Vec3(0, 0, 2), ForceMode::VelocityChange);
  EXPECT_NEAR(pusher->velocity().z, 2, 1e-5f);
}

TEST_F(BodyTest, CodeThatMovesADynamicBodyTeleportsItAndKeepsItsVelocity) {
  Rigidbody* rb = Floating(1);
  rb->SetVelocity(Vec3(0, 0, 1));
  RunFrames(3);
  rb->transform().SetPosition(Vec3(0, 10, 7));  // a lane change sets Z directly
  RunFrames(1);
  EXPECT_NEAR(rb->transform().position().z, 7.02f, 0.02f);
  EXPECT_NEAR(rb->velocity().z, 1, 1e-5f);
}

TEST_F(BodyTest, VelocitySurvivesSwitchingOffAndSleepCanBeForced) {
  Rigidbody* rb = Floating(1);
  rb->SetVelocity(Vec3(1, 2, 3));
  RunFrames(2);
  rb->gameObject().SetActive(false);
  rb->gameObject().SetActive(true);
  EXPECT_EQ(rb->velocity(), Vec3(1, 2, 3));
  rb->Sleep();
  EXPECT_TRUE(rb->isSleeping());
  Vec3 at = rb->transform().position();
  RunFrames(3);
  EXPECT_EQ(rb->transform().position(), at);
  rb->WakeUp();
  rb->SetVelocity(Vec3(0, 1, 0));
  RunFrames(3);
  EXPECT_GT(rb->transform().position().y, at.y);
}

TEST_F(BodyTest, APushFromASiblingsOnEnableIsNotLost) {
  // The component before the body enables first, while the body has not joined yet.
  struct Launcher : Component {
    void OnEnable() override {
      GetComponent<Rigidbody>()->AddForce(Vec3(0, 0, 5), ForceMode::VelocityChange);
    }
  };
  Prefab shot{"Shot", [](GameObject& root) {
                root.AddComponent<Launcher>();
                root.AddComponent<SphereCollider>();
                root.AddComponent<Rigidbody>()->SetUseGravity(false);
              }};
  GameObject* o = Instantiate(shot, Vec3(0, 3, 0));
  EXPECT_NEAR(o->GetComponent<Rigidbody>()->velocity().z, 5, 1e-5f);
  RunFrames(2);
  EXPECT_GT(o->transform().position().z, 0.05f);
  EXPECT_NEAR(o->transform().position().y, 3, 1e-5f);
}

// A fast ball thrown at a thin slab: a plain body sinks into it or goes through, one with
// continuous collision stops on its surface; a thrown ball that slides along the slab keeps its
// sideways speed, and a layer that does not meet the slab's is not stopped by it.
TEST_F(BodyTest, ContinuousCollisionStopsAFastBodyOnTheSurface) {
  struct Case {
    float speed;
    bool continuous;
    bool ignoredLayer;
    bool onTop;
  } cases[] = {
      {20, true, false, true},    {80, true, false, true}, {300, true, false, true},
      {300, false, false, false}, {80, true, true, false},
  };
  for (const Case& c : cases) {
    GameObject* slab = MakeBox("Slab", Vec3(0, -0.05f, 0), Vec3(40, 0.1f, 40), 6);
    Rigidbody* ball = MakeBall("Ball", Vec3(0, 3, 0), 1, 7);
    World().IgnoreLayerCollision(6, 7, c.ignoredLayer);
    ball->SetContinuousCollision(c.continuous);
    ball->SetVelocity(Vec3(2, -c.speed, 0));
    float lowest = 10;
    for (int i = 0; i < 30; ++i) {
      RunFrames(1);
      lowest = std::min(lowest, ball->transform().position().y);
    }
    const std::string what = std::to_string(c.speed) + (c.continuous ? " swept" : " plain");
    EXPECT_EQ(lowest > 0.45f, c.onTop) << what << ": lowest centre " << lowest;
    if (c.onTop) {
      EXPECT_GT(ball->transform().position().x, 0.5f) << what;
    }
    World().IgnoreLayerCollision(6, 7, false);
    DestroyImmediate(slab);
    DestroyImmediate(&ball->gameObject());
  }
}
