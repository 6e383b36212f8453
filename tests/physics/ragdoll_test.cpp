// The ragdoll helper: following the rig, falling apart, coming to rest, blows and magnets.

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Ragdoll.h"

using namespace engine;
using namespace physics_test;
using testing_support::EngineTest;

class RagdollTest : public EngineTest {
 protected:
  // The model is placed before Build, so the bones are made at their final place. The figure
  // starts out kinematic and following the rig; tests that need it to fall call SetDynamic(true)
  // themselves.
  Ragdoll* MakeFigure(Vec3 at = Vec3(0)) {
    GameObject* model = GameObject::Create("Model");
    model->transform().SetPosition(at);
    auto* rd = model->AddComponent<Ragdoll>();
    rd->Build(RagdollFigure::Humanoid(1.8f));
    return rd;
  }
  // Searches the current bodies, so a bone that has been destroyed is no longer found. A missing
  // name throws, which fails the test instead of handing back a bad reference.
  static Transform& Bone(Ragdoll* rd, const char* name) {
    for (Rigidbody* b : rd->bodies())
      if (b->gameObject().name() == name) return b->transform();
    throw std::runtime_error(name);
  }
};

TEST_F(RagdollTest, BuildsBodiesCollidersAndJointsThatFollowTheRig) {
  Ragdoll* rd = MakeFigure();
  ASSERT_EQ(rd->bodies().size(), 11u);
  EXPECT_EQ(rd->colliders().size(), 11u);
  RunFrames(2);
  // The bones form a tree, and each one except the root is joined to its parent: 11 bodies give 10
  // joints.
  EXPECT_EQ(World().jointCount(), 10);
  for (Rigidbody* b : rd->bodies()) {
    EXPECT_TRUE(b->isKinematic());
    EXPECT_FALSE(b->GetComponent<Collider>()->enabled());
  }
  EXPECT_NEAR(Bone(rd, "Head").position().y, 1.52f, 0.01f);
  // Following the rig: the bodies go wherever the animation (here, the model) puts the bones.
  rd->transform().SetPosition(Vec3(3, 0, 0));
  RunFrames(2);
  // A body left behind at the old place would show up here as a gap of about 3 m.
  for (Rigidbody* b : rd->bodies())
    EXPECT_NEAR(glm::length(b->worldCenterOfMass() - b->transform().position()), 0, 1e-4f)
        << b->gameObject().name();
}

TEST_F(RagdollTest, FallsApartComesToRestAndFollowsTheRigAgain) {
  MakeGround();
  Ragdoll* rd = MakeFigure();
  RunFrames(2);
  // Taken before the fall, while the head is still in its rest pose. It serves twice below: to
  // measure how far the neck joint has stretched, and to put the head back on the rig.
  const Vec3 headRest = Bone(rd, "Head").localPosition();
  rd->SetDynamic(true);
  for (Rigidbody* b : rd->bodies()) {
    EXPECT_FALSE(b->isKinematic());
    EXPECT_TRUE(b->GetComponent<Collider>()->inWorld());
  }
  // The point is 0.1 m above the head, so the head is the nearest body and takes the blow.
  Rigidbody* struck = rd->HitAt(Vec3(0, 0, 40), Bone(rd, "Head").position() + Vec3(0, 0.1f, 0));
  EXPECT_EQ(struck->gameObject().name(), "Head");
  RunSeconds(6);
  float top = 0;
  for (Rigidbody* b : rd->bodies()) {
    top = std::max(top, b->transform().position().y);
    EXPECT_LT(glm::length(b->velocity()), 0.1f) << b->gameObject().name();
    EXPECT_GT(b->transform().position().y, -0.05f) << b->gameObject().name();
  }
  EXPECT_LT(top, 0.6f);  // lying down
  // The joints held: the head is still on the spine.
  Transform& spine = Bone(rd, "Spine");
  // The rest offset, carried through the present pose of the spine, gives the place where the head
  // belongs however the figure lies. The distance to it is how far the joint has given way.
  EXPECT_NEAR(glm::distance(Bone(rd, "Head").position(), spine.TransformPoint(headRest)), 0, 0.05f);

  // Back to following: kinematic, colliders off, bodies where the rig puts the bones.
  rd->SetDynamic(false);
  RunFrames(1);
  for (Rigidbody* b : rd->bodies()) {
    EXPECT_TRUE(b->isKinematic());
    EXPECT_FALSE(b->GetComponent<Collider>()->inWorld());
  }
  Transform& head = Bone(rd, "Head");
  // The fall left the bone in some other local pose and no animation runs here, so the test resets
  // it by hand. The body has to be at the bone after the next frame.
  head.SetLocalPosition(headRest);
  head.SetLocalRotation(QuatIdentity());
  RunFrames(1);
  Rigidbody* headBody = head.gameObject().GetComponent<Rigidbody>();
  EXPECT_NEAR(glm::length(headBody->worldCenterOfMass() - head.position()), 0, 1e-4f);
}

TEST_F(RagdollTest, TheNearestBoneTakesTheBlowTheFirstOnATie) {
  Ragdoll* rd = MakeFigure();
  RunFrames(1);
  rd->SetDynamic(true);
  Transform& hand = Bone(rd, "LowerArm.L");
  EXPECT_EQ(rd->NearestBody(hand.position() + Vec3(-0.05f, -0.1f, 0)),
            hand.gameObject().GetComponent<Rigidbody>());
  // Equally far from both upper legs: the first in the figure wins.
  Vec3 between = (Bone(rd, "LowerLeg.L").position() + Bone(rd, "LowerLeg.R").position()) * 0.5f;
  // A shift at right angles to the line between the two bones keeps them equally far away, so the
  // tie stands and the order in the figure decides.
  between.z += 0.3f;
  EXPECT_EQ(rd->NearestBody(between)->gameObject().name(), "LowerLeg.L");
  Rigidbody* struck = rd->HitAt(Vec3(0, 0, 10), hand.position());
  EXPECT_EQ(struck, hand.gameObject().GetComponent<Rigidbody>());
  EXPECT_GT(struck->velocity().z, 1);
  // No step has run since the blow, so the joints have had no chance to pass it on. This bone
  // would move only if HitAt pushed more than the struck body.
  EXPECT_NEAR(Bone(rd, "LowerLeg.R").gameObject().GetComponent<Rigidbody>()->velocity().z, 0,
              1e-5f);
}

TEST_F(RagdollTest, AnImpactIsSpreadOverItsDurationOnEveryBone) {
  // With gravity off here and drag off below, the impact is the only thing that changes the
  // velocities, so they can be compared with exact fractions of it.
  Physics::SetGravity(Vec3(0));
  GameObject* model = GameObject::Create("Model");
  auto* rd = model->AddComponent<Ragdoll>();
  RagdollFigure one;
  one.bones.push_back(
      RagdollBone{"Crate", "", {0, 1, 0}, Collider::Shape::Box, {0, 0, 0}, {1, 1, 1}, 5, 0, 0});
  one.bones.push_back(RagdollBone{
      "Ball", "", {3, 1, 0}, Collider::Shape::Sphere, {0, 0, 0}, {0.5f, 0, 0}, 1, 0, 0});
  rd->Build(one);
  for (Rigidbody* b : rd->bodies())
    b->SetDrag(0);
  rd->SetDynamic(true);
  RunFrames(1);
  rd->AddImpact(Vec3(0, 0, 2), 0.1f, ForceMode::VelocityChange);
  const double start = Time::fixedTime();
  // Waits by fixed time, not by a number of frames. After 0.04 s of the 0.1 s, the bones must have
  // 2 * 0.04 / 0.1 = 0.8 m/s. The 1e-6 keeps a rounding error from adding another step.
  while (Time::fixedTime() - start < 0.04 - 1e-6)
    RunFrames(1);
  for (Rigidbody* b : rd->bodies())
    EXPECT_NEAR(b->velocity().z, 0.8f, 0.02f);
  // The 0.1 s are long over by the end of this wait, so the speed must stop at the full 2 m/s and
  // not go on growing.
  RunSeconds(0.5);
  for (Rigidbody* b : rd->bodies())
    EXPECT_NEAR(b->velocity().z, 2, 0.02f);
  // At once with no duration; nothing when switched off.
  rd->AddImpact(Vec3(1, 0, 0), 0, ForceMode::VelocityChange);
  for (Rigidbody* b : rd->bodies())
    EXPECT_NEAR(b->velocity().x, 1, 1e-4f);
  // Switched off before a single step has run, so none of the 5 m/s may arrive, neither now nor
  // during the wait.
  rd->AddImpact(Vec3(0, 5, 0), 0.5f, ForceMode::VelocityChange);
  rd->SetEnabled(false);
  RunSeconds(0.5);
  for (Rigidbody* b : rd->bodies())
    EXPECT_NEAR(b->velocity().y, 0, 1e-4f);
}

TEST_F(RagdollTest, AMagnetHoldsABoneToAPoint) {
  Ragdoll* rd = MakeFigure();
  RunFrames(1);
  Rigidbody* spine = Bone(rd, "Spine").gameObject().GetComponent<Rigidbody>();
  rd->SetDynamic(true);
  rd->SetMagnet(spine, Vec3(0, 1.5f, 0));
  EXPECT_EQ(rd->magnetBone(), spine);
  RunSeconds(3);
  EXPECT_NEAR(glm::distance(spine->transform().position(), Vec3(0, 1.5f, 0)), 0, 0.05f);
  rd->MoveMagnet(Vec3(1, 2, 0));
  RunSeconds(3);
  EXPECT_NEAR(glm::distance(spine->transform().position(), Vec3(1, 2, 0)), 0, 0.05f);
  rd->ClearMagnet();
  EXPECT_EQ(rd->magnetBone(), nullptr);
  // Free fall for 2 s covers about 9.81 * 2 * 2 / 2 = 19.6 m, far more than the 2 m down to y = 0,
  // so a magnet still pulling could not be missed.
  RunSeconds(2);
  EXPECT_LT(spine->transform().position().y, 0);  // nothing holds it: it falls (no ground)
}

TEST_F(RagdollTest, SwitchingOffAndOnKeepsTheJointsAndLosingABoneIsSafe) {
  MakeGround();
  Ragdoll* rd = MakeFigure();
  RunFrames(1);
  rd->SetDynamic(true);
  RunSeconds(0.5);
  // Despawned mid-fall and spawned again elsewhere: joints act again with their rest frames.
  GameObject& model = rd->gameObject();
  model.SetActive(false);
  // Both counts are read without a frame in between: bodies and joints must leave the world inside
  // SetActive, not at the next step.
  EXPECT_EQ(World().bodyCount(), 0);
  EXPECT_EQ(World().jointCount(), 0);
  model.transform().SetPosition(Vec3(10, 0, 0));
  model.SetActive(true);
  RunSeconds(4);
  EXPECT_EQ(World().jointCount(), 10);
  Transform& spine = Bone(rd, "Spine");
  Transform& head = Bone(rd, "Head");
  // The 0.45 m is the head's rest height above the spine. Joints that took their frames from the
  // pose in mid-fall would hold the head somewhere else.
  EXPECT_NEAR(glm::distance(head.position(), spine.TransformPoint(Vec3(0, 0.45f, 0))), 0, 0.05f);
  // The bodies must restart from the moved model near x = 10; poses kept from before the switch
  // would leave the head near x = 0.
  EXPECT_GT(head.position().x, 8);

  // A bone destroyed while its joints act: the rest goes on.
  DestroyImmediate(&Bone(rd, "LowerArm.L").gameObject());
  RunSeconds(1);
  // The lower arm is the end of its chain, so only its own body and the one joint to its parent
  // go: 11 - 1 and 10 - 1.
  EXPECT_EQ(rd->bodies().size(), 10u);
  EXPECT_EQ(World().jointCount(), 9);
  // Removes five of the ten bodies (the spine, the head and the three arm bones left) and five of
  // the nine joints. The spine and head references above must not be used after this.
  DestroyImmediate(&spine.gameObject());  // takes the head and the arms with it
  RunSeconds(1);
  EXPECT_EQ(rd->bodies().size(), 5u);  // hips and legs
  EXPECT_EQ(World().jointCount(), 4);
}
