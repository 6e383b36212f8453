// Falling, resting, gravity and the world's membership rules.

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Ragdoll.h"

using namespace engine;
using namespace physics_test;
using testing_support::EngineTest;

// Adds no setup of its own: each test builds its objects in the engine that the base fixture
// provides.
class WorldTest : public EngineTest {};

TEST_F(WorldTest, BodyFallsUnderGravityAndRestsOnTheGround) {
  MakeGround();
  Rigidbody* ball = MakeBall("Ball", Vec3(0, 5, 0));
  RunSeconds(0.5);
  // 25 fixed steps of free fall (semi-implicit Euler): g dt^2 n(n+1)/2 = 1.275 m.
  EXPECT_NEAR(ball->transform().position().y, 5 - 1.275f, 0.02f);
  // 25 steps of 0.02 s at 9.81 m/s2 give 4.9 m/s downward; the bound leaves some room below that.
  EXPECT_LT(ball->velocity().y, -4.5f);
  RunSeconds(3);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(ball->velocity()), 0, 0.05f);
}

TEST_F(WorldTest, GravityScalesTheFallAndTurnsOffPerBody) {
  struct Case {
    Vec3 gravity;
    bool useGravity;
  };
  const Case cases[] = {
      {Physics::kDefaultGravity, true}, {Vec3(0, -19.62f, 0), true},  {Vec3(0, 9.81f, 0), true},
      {Vec3(4, 0, -3), true},           {Vec3(0, -19.62f, 0), false},
  };
  for (const Case& c : cases) {
    Physics::SetGravity(c.gravity);
    const double start = Time::fixedTime();
    Rigidbody* ball = MakeBall("Ball", Vec3(0, 50, 0));
    ball->SetUseGravity(c.useGravity);
    // Runs by fixed time because frames and fixed steps do not line up, and a case may start
    // partway between two steps. The 1e-6 stops rounding from adding a 26th step, which would
    // already miss the 2e-3 tolerance.
    while (Time::fixedTime() - start < 0.5 - 1e-6)
      RunFrames(1);
    // 25 steps from rest (semi-implicit Euler): g dt^2 n(n+1)/2 = 0.13 g.
    Vec3 expected = c.useGravity ? c.gravity * 0.13f : Vec3(0);
    Vec3 moved = ball->transform().position() - Vec3(0, 50, 0);
    EXPECT_NEAR(moved.x, expected.x, 2e-3f) << c.gravity.x << " " << c.gravity.y;
    EXPECT_NEAR(moved.y, expected.y, 2e-3f) << c.gravity.x << " " << c.gravity.y;
    EXPECT_NEAR(moved.z, expected.z, 2e-3f) << c.gravity.x << " " << c.gravity.y;
    // Removed at once, since the next case makes its ball at the same spot and the two would push
    // each other apart.
    DestroyImmediate(&ball->gameObject());
  }
}

TEST_F(WorldTest, GravityReturnsToTheDefaultWhenASceneLoads) {
  // A component that reads gravity as it wakes in the new scene must already see the default.
  struct Reader : Component {
    Vec3* seen;
    // Writes through seen, which the scene function sets only after AddComponent returns, so the
    // test relies on components waking later than that.
    void OnWake() override { *seen = Physics::gravity(); }
  };
  Vec3 seen(0);
  SceneManager::Register("PhysicsGravityScene", [&seen](Scene&) {
    GameObject::Create("Reader")->AddComponent<Reader>()->seen = &seen;
  });
  Physics::SetGravity(Vec3(0, -30, 0));
  EXPECT_EQ(Physics::gravity(), Vec3(0, -30, 0));
  engine->LoadSceneNow("PhysicsGravityScene");
  EXPECT_EQ(Physics::gravity(), Physics::kDefaultGravity);
  EXPECT_EQ(seen, Physics::kDefaultGravity);

  // Also through the ordinary end-of-frame load, with a body that slept under the jump gravity.
  MakeGround();
  Rigidbody* ball = MakeBall("Ball", Vec3(0, 0.5f, 0));
  RunSeconds(3);
  Physics::SetGravity(Vec3(0, -30, 0));
  // This call only asks for the load, which happens at the end of the next frame; hence the
  // RunFrames before the check. The LoadSceneNow call above needs no frame.
  SceneManager::LoadScene("PhysicsGravityScene");
  RunFrames(1);
  EXPECT_EQ(Physics::gravity(), Physics::kDefaultGravity);
  (void)ball;
}

TEST_F(WorldTest, BadSettingsAreLoggedAndKept) {
  Rigidbody* ball = MakeBall("Ball", Vec3(0, 5, 0), 2);
  ball->SetMass(-1);
  ball->SetMass(0);
  EXPECT_EQ(ball->mass(), 2);
  Physics::SetGravity(Vec3(0, NAN, 0));
  EXPECT_EQ(Physics::gravity(), Physics::kDefaultGravity);
  ball->SetVelocity(Vec3(INFINITY, 0, 0));
  EXPECT_EQ(ball->velocity(), Vec3(0));
  auto* box = ball->gameObject().AddComponent<BoxCollider>();
  box->SetSize(Vec3(-1, 1, 1));
  EXPECT_EQ(box->size(), Vec3(1));
  // Layer 40 does not fit in a 32-bit mask. Wrapped around it would be 40 - 32 = 8, so the next
  // line checks that the pair 3 and 8 was not switched off by mistake.
  Physics::IgnoreLayerCollision(3, 40);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 8));
  // Six bad values were passed above, and at least five warnings must have come of them.
  EXPECT_GE(Log::Count(LogLevel::Warning), 5);
  RunFrames(5);
  // A NaN or an infinity that got into the simulation would spread to the position within these
  // few steps.
  EXPECT_TRUE(std::isfinite(ball->transform().position().y));
}

TEST_F(WorldTest, SwitchingOffRemovesAtOnceAndSwitchingOnStartsAtTheNewPose) {
  MakeGround();
  Rigidbody* ball = MakeBall("Ball", Vec3(0, 5, 0));
  RunFrames(3);
  EXPECT_EQ(World().bodyCount(), 1);
  EXPECT_EQ(World().colliderCount(), 2);

  GameObject& o = ball->gameObject();
  o.SetActive(false);
  EXPECT_EQ(World().bodyCount(), 0);
  EXPECT_EQ(World().colliderCount(), 1);
  // After three frames the ball has dropped only about a centimetre, so this ray would go straight
  // through it if its collider were still in the world.
  EXPECT_FALSE(Physics::Raycast(Vec3(-5, 4.9f, 0), Vec3(1, 0, 0), 10));
  Vec3 parked = o.transform().position();
  RunSeconds(1);
  EXPECT_EQ(o.transform().position(), parked);  // nothing moves it while it is off

  o.transform().SetPosition(Vec3(10, 3, 0));
  o.SetActive(true);
  // No frame has run since the ball was switched on, so the query must already use the new pose.
  EXPECT_TRUE(Physics::Raycast(Vec3(5, 3, 0), Vec3(1, 0, 0), 10));
  RunFrames(1);
  EXPECT_NEAR(o.transform().position().x, 10, 1e-4f);
  EXPECT_LT(o.transform().position().y, 3);

  Destroy(&o);
  // Destroy, unlike SetActive, is given a frame to take effect before the counts are read. The
  // collider that remains is the ground.
  RunFrames(1);
  EXPECT_EQ(World().bodyCount(), 0);
  EXPECT_EQ(World().colliderCount(), 1);
}

TEST_F(WorldTest, ACollidersJoinsABodyAddedLaterAndLeavesItWhenTheBodyGoes) {
  MakeGround();
  GameObject* crate = MakeBox("Crate", Vec3(0, 3, 0), Vec3(1, 1, 1));
  // The underside of the lid, 3.75 - 0.25 = 3.5, lies exactly on top of the crate, so their
  // centres are 0.75 m apart. That gives the lid's height at rest below: 0.5 + 0.75 = 1.25.
  GameObject* lid = MakeBox("Lid", Vec3(0, 3.75f, 0), Vec3(1, 0.5f, 1));
  lid->transform().SetParent(&crate->transform());
  RunFrames(2);
  EXPECT_EQ(crate->transform().position().y, 3);  // no body: it stays where it is put

  auto* rb = crate->AddComponent<Rigidbody>();
  EXPECT_EQ(lid->GetComponent<Collider>()->attachedRigidbody(), rb);
  RunSeconds(2);
  // Both boxes are one body now: the lid rides on the crate, which rests on the ground.
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(lid->transform().position().y, 1.25f, 0.02f);
  // The centre of mass sits between the two boxes, weighted by volume (1 and 0.5).
  EXPECT_NEAR(rb->worldCenterOfMass().y, 0.5f + 0.75f / 3, 0.02f);

  // A box put under the crate later becomes part of it too.
  GameObject* handle = MakeBox("Handle", Vec3(0.75f, 0.5f, 0), Vec3(0.5f, 0.5f, 0.5f));
  handle->transform().SetParent(&crate->transform());
  RunFrames(1);
  EXPECT_EQ(handle->GetComponent<Collider>()->attachedRigidbody(), rb);
  DestroyImmediate(handle);

  Destroy(rb);
  RunFrames(1);
  EXPECT_EQ(World().bodyCount(), 0);
  // With the body gone, the colliders stand alone and follow the transform again. The lid rides
  // along as a child to 6.75, so its top, which the ray meets first, is at 7.
  crate->transform().SetPosition(Vec3(0, 6, 0));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Lid");
  EXPECT_NEAR(hit.point.y, 7, 1e-3f);
}

TEST_F(WorldTest, AMovedColliderWakesASleepingBodyAndLiftsIt) {
  GameObject* lift = MakeBox("Lift", Vec3(0, -0.5f, 0), Vec3(4, 1, 4));
  Rigidbody* ball = MakeBall("Ball", Vec3(0, 0.5f, 0));
  RunSeconds(4);
  // The test means nothing unless the ball really is asleep before the lift moves, so this is an
  // assert.
  ASSERT_TRUE(ball->isSleeping());
  // 60 moves of 1/60 m raise the top of the lift from 0 to 1, so the ball must end at 1 + 0.5 =
  // 1.5. The lift has no body; its transform alone has to wake the ball.
  for (int i = 0; i < 60; ++i) {
    lift->transform().Translate(Vec3(0, 1.0f / 60, 0));
    RunFrames(1);
  }
  RunSeconds(0.2);
  // The ball may have fallen asleep again, but not at its old height with the lift gone up through
  // it.
  EXPECT_FALSE(ball->isSleeping() && ball->transform().position().y < 1.0f);
  EXPECT_NEAR(ball->transform().position().y, 1.5f, 0.05f);
}

TEST_F(WorldTest, NoStepRunsWhileTimeStandsStill) {
  Rigidbody* ball = MakeBall("Ball", Vec3(0, 5, 0));
  RunFrames(2);
  Vec3 before = ball->transform().position();
  Time::SetTimeScale(0);
  // Frames still run here, but scaled time does not advance, so no fixed step comes due. The exact
  // comparison below shows that not even a small one slipped in.
  RunSeconds(1);
  EXPECT_EQ(ball->transform().position(), before);
  Time::SetTimeScale(1);
  RunFrames(2);
  EXPECT_LT(ball->transform().position().y, before.y);
}

namespace {

// A small scene with stacking, rolling, a struck ragdoll and a moving trigger room,
// seeded from the engine's generator.
std::vector<Vec3> RunScene(int frames) {
  testing_support::TempDir dir;
  Paths::SetDataDir(dir.path());
  // The same seed before each run makes the starting poses, masses and speeds the same, so any
  // difference at the end comes from the simulation.
  Random::Seed(99);
  Engine e;
  MakeGround();
  std::vector<Transform*> tracked;
  for (int i = 0; i < 12; ++i) {
    // The boxes are made 1.1 m apart in height, from 1 m up to 1 + 11 * 1.1 = 13.1 m. They start
    // close together and collide a lot as they fall.
    Vec3 p(Random::Range(-2.0f, 2.0f), 1 + i * 1.1f, Random::Range(-2.0f, 2.0f));
    GameObject* o = GameObject::Create("Box");
    o->transform().SetPosition(p);
    o->transform().SetEulerAngles(Vec3(Random::Range(0.0f, 90.0f), Random::Range(0.0f, 90.0f), 0));
    o->AddComponent<BoxCollider>();
    o->AddComponent<Rigidbody>()->SetMass(Random::Range(0.5f, 3.0f));
    tracked.push_back(&o->transform());
  }
  for (int i = 0; i < 6; ++i) {
    Rigidbody* b = MakeBall("Ball", Vec3(i - 3.0f, 8, 1));
    b->SetVelocity(Vec3(Random::Range(-3.0f, 3.0f), 0, Random::Range(-3.0f, 3.0f)));
    tracked.push_back(&b->transform());
  }
  GameObject* model = GameObject::Create("Model");
  model->transform().SetPosition(Vec3(-4, 0, -3));
  auto* ragdoll = model->AddComponent<Ragdoll>();
  ragdoll->Build(RagdollFigure::Humanoid());
  ragdoll->SetDynamic(true);
  ragdoll->HitAt(Vec3(20, 0, 10), Vec3(-4, 1.5f, -3));
  for (Rigidbody* b : ragdoll->bodies())
    tracked.push_back(&b->transform());
  GameObject* room = MakeBox("Room", Vec3(10, 1, 0), Vec3(2, 2, 6), 0, true);
  for (int f = 0; f < frames; ++f) {
    // 7 m/s at 60 frames a second, set through the transform alone. In 720 frames the trigger
    // covers 84 m, from x = 10 right across the pile and out the other side.
    room->transform().Translate(Vec3(-7.0f / 60, 0, 0));
    e.Tick(1.0 / 60);
  }
  // Values are copied out because the transforms go away with the engine when this function
  // returns. Each object adds two entries, so the position of object i is at 2 * i; the top box,
  // number 11, is at 22.
  std::vector<Vec3> out;
  for (Transform* t : tracked) {
    out.push_back(t->position());
    out.push_back(t->eulerAngles());
  }
  return out;
}

}  // namespace

// A plain TEST without the fixture, because RunScene makes and destroys an engine of its own in
// each run.
TEST(WorldDeterminism, TwoRunsGiveIdenticalPosesAfter600Steps) {
  engine::Log::SetQuiet(true);
  // 720 frames of 1/60 s are 600 fixed steps of 0.02 s.
  std::vector<Vec3> first = RunScene(720);
  std::vector<Vec3> second = RunScene(720);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    // Compared exactly, with no tolerance: contacts magnify tiny differences, so even a last-bit
    // change is a failure.
    EXPECT_EQ(first[i].x, second[i].x) << i;
    EXPECT_EQ(first[i].y, second[i].y) << i;
    EXPECT_EQ(first[i].z, second[i].z) << i;
  }
  // And the scene did move: the stack fell.
  EXPECT_LT(first[2 * 11].y, 8);
  engine::Log::SetQuiet(false);
}
