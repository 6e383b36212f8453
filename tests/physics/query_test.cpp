// Ray casts: masks, triggers, nearest hits, scale and freshly moved colliders.

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;
using namespace physics_test;
using testing_support::EngineTest;

// The scene shared by the ray tests. Its colliders have no bodies, so they stay where SetUp puts
// them. Layers 0, 6 and 8 appear in the masks as bits 1, 64 (1 << 6) and 256 (1 << 8).
class RaycastTest : public EngineTest {
 protected:
  void SetUp() override {
    MakeGround(6);                                               // top at y = 0
    // The top is at 1.5 + 0.5 = 2, so a ray down from y = 5 meets it after 3 m, and the ground
    // after 5 m when triggers are skipped.
    MakeBox("Pad", Vec3(0, 1.5f, 0), Vec3(1, 1, 1), 6, true);    // ground trigger
    // Both guards lie on the ray along +X. With the farther one made first, a cast that returned
    // the first collider found would report 5.5 instead of 2.5.
    MakeBox("FarGuard", Vec3(6, 1, 0), Vec3(1, 1, 1), 8, true);  // made first
    MakeBox("NearGuard", Vec3(3, 1, 0), Vec3(1, 1, 1), 8, true);
    MakeBox("Wall", Vec3(-3, 1, 0), Vec3(1, 1, 1), 0);
    GameObject* big = MakeBox("Big", Vec3(0, 1, 10), Vec3(1, 1, 1), 8);
    // The doubled size puts the near face at z = 10 - 1 = 9, so the ray from z = 5 hits at 4; with
    // the scale ignored it would be 4.5.
    big->transform().SetLocalScale(Vec3(2, 2, 2));  // 2 m wide
  }
};

TEST_F(RaycastTest, MasksTriggersAndNearestHits) {
  struct Case {
    const char* what;
    Vec3 origin, direction;
    float distance;
    uint32_t mask;
    QueryTriggers triggers;
    const char* hit;  // nullptr: no hit
    float at;         // distance of the hit
  };
  const Case cases[] = {
      {"ground ray finds the trigger above the ground",
       {0, 5, 0},
       {0, -1, 0},
       10,
       64,
       QueryTriggers::Collide,
       "Pad",
       3},
      {"ground ray skipping triggers finds the ground",
       {0, 5, 0},
       {0, -1, 0},
       10,
       64,
       QueryTriggers::Ignore,
       "Ground",
       5},
      {"enemy mask sees no ground",
       {0, 5, 0},
       {0, -1, 0},
       10,
       256,
       QueryTriggers::Collide,
       nullptr,
       0},
      {"side probe: the nearest guard wins",
       {0, 1, 0},
       {1, 0, 0},
       10,
       256,
       QueryTriggers::Collide,
       "NearGuard",
       2.5f},
      {"side probe too short", {0, 1, 0}, {1, 0, 0}, 2.4f, 256, QueryTriggers::Collide, nullptr, 0},
      {"guards are triggers: ignored when asked",
       {0, 1, 0},
       {1, 0, 0},
       10,
       256,
       QueryTriggers::Ignore,
       nullptr,
       0},
      {"both masks together",
       {0, 1, 0},
       {1, 0, 0},
       10,
       64 | 256,
       QueryTriggers::Collide,
       "NearGuard",
       2.5f},
      {"layer 0 is outside both masks",
       {0, 1, 0},
       {-1, 0, 0},
       10,
       64 | 256,
       QueryTriggers::Collide,
       nullptr,
       0},
      {"every layer by default",
       {0, 1, 0},
       {-1, 0, 0},
       10,
       kAllLayers,
       QueryTriggers::Collide,
       "Wall",
       2.5f},
      {"direction need not be unit length",
       {0, 1, 0},
       {-7, 0, 0},
       10,
       kAllLayers,
       QueryTriggers::Collide,
       "Wall",
       2.5f},
      {"the scale of the transform counts",
       {0, 1, 5},
       {0, 0, 1},
       10,
       256,
       QueryTriggers::Collide,
       "Big",
       4},
      {"a ray from inside a collider does not hit it",
       {0, -0.2f, 0},
       {0, -1, 0},
       10,
       64,
       QueryTriggers::Ignore,
       nullptr,
       0},
      {"zero direction", {0, 5, 0}, {0, 0, 0}, 10, kAllLayers, QueryTriggers::Collide, nullptr, 0},
      {"zero distance", {0, 5, 0}, {0, -1, 0}, 0, kAllLayers, QueryTriggers::Collide, nullptr, 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool any = Physics::Raycast(c.origin, c.direction, hit, c.distance, c.mask, c.triggers);
    // If a ray hit where none was expected, c.hit would be null in the name check below; the
    // assert ends the test before that.
    ASSERT_EQ(any, c.hit != nullptr) << c.what;
    EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.distance, c.mask, c.triggers), any);
    if (!any) continue;
    EXPECT_EQ(hit.collider->gameObject().name(), c.hit) << c.what;
    EXPECT_NEAR(hit.distance, c.at, 1e-3f) << c.what;
    // Rows without a hit have been skipped by now, so the zero direction, which has no unit
    // vector, is not normalized. The (-7, 0, 0) row becomes (-1, 0, 0), and its distance stays 2.5
    // m whatever the length of the direction.
    Vec3 dir = glm::normalize(c.direction);
    EXPECT_NEAR(glm::length(hit.point - (c.origin + dir * c.at)), 0, 1e-3f) << c.what;
    // This holds because the rays in the table meet box faces head on; a slanted ray would give a
    // dot product below 1.
    EXPECT_NEAR(glm::dot(hit.normal, -dir), 1, 1e-3f) << c.what;  // faces the ray here
    EXPECT_EQ(hit.transform(), &hit.collider->gameObject().transform());
  }
}

// No frame runs after the first two, so each answer has to come from the current transforms and
// components, not from the last step.
TEST_F(RaycastTest, SeesCollidersMovedOrMadeSinceTheLastStep) {
  RunFrames(2);
  GameObject* guard = GameObject::Create("Guard");
  guard->SetLayer(8);
  guard->transform().SetPosition(Vec3(0, 1, -2));
  guard->AddComponent<CapsuleCollider>();
  RaycastHit hit;
  // The side of the default capsule is 0.5 m from its centre, so the hit is at 2 - 0.5 = 1.5.
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 1, 0), Vec3(0, 0, -1), hit, 2.5f, 256));
  EXPECT_EQ(hit.collider, guard->GetComponent<Collider>());
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  guard->transform().SetPosition(Vec3(0, 1, -4));
  // The near side is now at z = -3.5, beyond the 2.5 m reach; a pose kept from the previous cast
  // would still be hit.
  EXPECT_FALSE(Physics::Raycast(Vec3(0, 1, 0), Vec3(0, 0, -1), 2.5f, 256));
  // A solid part of a body reports the body.
  auto* rb = guard->AddComponent<Rigidbody>();
  rb->SetKinematic(true);
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 1, 0), Vec3(0, 0, -1), hit, 10, 256));
  EXPECT_EQ(hit.rigidbody(), rb);
  // A collider switched off is gone at once.
  guard->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Vec3(0, 1, 0), Vec3(0, 0, -1), 10, 256));
}
