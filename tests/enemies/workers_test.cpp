// The company's workers as props: a random head per worker, worker ragdolls that hang from one
// bone and are thrown, the spawner that hangs them and throws the last one, and the menu's
// hanging workers on the real figures and physics.

#include <cmath>
#include <vector>

#include "EnemiesFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pools/Pools.h"
#include "engine/pools/Spawner.h"
#include "game/run/VexalWorkerRagdoll.h"
#include "game/scenes/EnemyTemplates.h"

using engine::GameObject;
using engine::Random;
using engine::Rigidbody;
using engine::Vec3;

namespace {

// Three bones in a column (head 1.5 m, body 1 m, legs 0.5 m) under a root with an animator.
struct Rig {
  GameObject* root = nullptr;
  engine::Animator* animator = nullptr;
  // Ordered from top to bottom, so index 0 is the bone at 1.5 m and index 2 the one at 0.5 m. The
  // cases below name bones by this index.
  std::vector<Rigidbody*> bones;
};

// Builds the rig switched off and leaves it so. A test adds the ragdoll, sets its references and
// only then calls SetActive(true), so the ragdoll starts with its fields filled in.
Rig MakeRig(const char* name = "Worker") {
  Rig r;
  r.root = GameObject::Create(name);
  r.root->SetActive(false);
  r.animator = r.root->AddComponent<engine::Animator>();
  for (float y : {1.5f, 1.0f, 0.5f}) {
    GameObject* bone = GameObject::Create("Bone", &r.root->transform());
    bone->transform().SetLocalPosition({0, y, 0});
    auto* c = bone->AddComponent<engine::SphereCollider>();
    // Bones are 0.5 m apart and the radius is 0.15 m, which leaves 0.2 m between neighbouring
    // spheres, so they do not start out pushing each other.
    c->SetRadius(0.15f);
    c->SetEnabled(false);
    auto* rb = bone->AddComponent<Rigidbody>();
    // Without gravity a freed bone stays at rest, so a velocity measured later comes from the blow
    // or the throw.
    rb->SetUseGravity(false);
    r.bones.push_back(rb);
  }
  return r;
}

class WorkersTest : public EnemiesTest {};

}  // namespace

// The head is picked on activation, so the loop switches the worker on and off to get a new pick
// for each round.
TEST_F(WorkersTest, FaceChangeShowsOneHeadAtATimeAndVariesThem) {
  GameObject* worker = GameObject::Create("Worker");
  worker->SetActive(false);
  auto* faces = worker->AddComponent<VexalWorkerFaceChange>();
  for (int i = 0; i < 3; ++i)
    faces->array_headsGo.push_back(GameObject::Create("Head", &worker->transform()));
  // Picking a head must not draw from the shared generator, or a worker's looks would shift the
  // random results of the run. The state is compared again after 30 picks.
  const auto before = Random::GetState();
  std::vector<int> seen(3, 0);
  // With three equally likely heads, the chance that a given one is missing from 30 rounds is
  // (2/3)^30, about 5 in a million.
  for (int n = 0; n < 30; ++n) {
    worker->SetActive(true);
    int shown = 0;
    for (int i = 0; i < 3; ++i)
      if (faces->array_headsGo[i]->activeSelf()) ++shown;
    EXPECT_EQ(shown, 1);
    // The stored index must name the head that is really shown, since the tally below relies on
    // it.
    EXPECT_TRUE(faces->array_headsGo[faces->auto_randomIndex]->activeSelf());
    ++seen[faces->auto_randomIndex];
    worker->SetActive(false);
  }
  for (int i = 0; i < 3; ++i)
    EXPECT_GT(seen[i], 0) << "head " << i;
  EXPECT_EQ(Random::GetState().state, before.state) << "the run's draws are left alone";
}

TEST_F(WorkersTest, ARagdollRestsOnItsAnimatorAndHangsFromItsMagnetBone) {
  Rig r = MakeRig();
  auto* ragdoll = r.root->AddComponent<VexalWorkerRagdoll>();
  ragdoll->animRef = r.animator;
  ragdoll->boneMagnetRigidbody = r.bones[0];
  r.root->SetActive(true);
  // The test never fills this list. Activation has to collect the three bodies from the children,
  // and the later index checks depend on that.
  ASSERT_EQ(ragdoll->listRigidbodies.size(), 3u) << "filled from its object down";
  for (Rigidbody* rb : r.bones)
    EXPECT_TRUE(rb->isKinematic());
  EXPECT_TRUE(r.animator->enabled());

  // Hanging hands the pose from the animator to physics: the animator goes off and the bodies turn
  // dynamic, except the magnet bone, which stays kinematic as the fixed point.
  ragdoll->OnMagnet();
  EXPECT_FALSE(r.animator->enabled());
  EXPECT_TRUE(r.bones[0]->isKinematic()) << "it hangs from this bone";
  EXPECT_FALSE(r.bones[1]->isKinematic());
  EXPECT_FALSE(r.bones[2]->isKinematic());

  // Switching off must undo the hang in full, so that a reused worker starts animated again.
  r.root->SetActive(false);
  for (Rigidbody* rb : r.bones)
    EXPECT_TRUE(rb->isKinematic()) << "switched off: back on its animator";
  EXPECT_TRUE(r.animator->enabled());
}

// The rig stands at the origin, so bone heights are also world heights. A hit at 1.1 is 0.1 from
// the body and 0.4 from the head, so the body moves; at 1.25 both are 0.25 away and the earlier
// bone in the list is kept.
TEST_F(WorkersTest, OnlyTheBoneNearestTheBlowTakesIt) {
  // Hit heights and the bone (top to bottom) that must move.
  const struct {
    float y;
    int bone;
  } cases[] = {{2.0f, 0}, {1.1f, 1}, {1.25f, 0}, {0.0f, 2}};  // 1.25: a tie, the first wins
  for (const auto& c : cases) {
    Rig r = MakeRig();
    auto* ragdoll = r.root->AddComponent<VexalWorkerRagdoll>();
    ragdoll->animRef = r.animator;
    r.root->SetActive(true);
    // No magnet bone is set here, so the bodies are freed directly and any of the three could
    // move.
    ragdoll->EnableRigidbodies();
    // The first argument is the push along +Z, the second the world point whose nearest bone takes
    // it.
    ragdoll->Hit({0, 0, 20}, {0, c.y, 0});
    RunFrames(3);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(r.bones[i]->velocity().z > 0.1f, i == c.bone) << "hit at " << c.y << " bone " << i;
    engine::Destroy(r.root);
    // Gives the destroyed rig a frame to go away before the next one is built in the same place.
    RunFrames(1);
  }
}

TEST_F(WorkersTest, AThrownRagdollFliesUnderItsParentAndIsBackOnItAGameSecondLater) {
  Rig r = MakeRig();
  // The root and its future parent stand apart, so keeping the world pose and later snapping to
  // the parent give different positions.
  r.root->transform().SetPosition({5, 0, 0});
  GameObject* flyParent = GameObject::Create("Landing");
  flyParent->transform().SetPosition({-3, 0, 2});
  GameObject* throwPoint = GameObject::Create("ThrowPoint");
  // This is exactly where the top bone is: x 5 from the root, height 1.5. The magnet is the bottom
  // bone, so the thrown bone and the released one are told apart.
  throwPoint->transform().SetPosition({5, 1.5f, 0});
  auto* ragdoll = r.root->AddComponent<VexalWorkerRagdoll>();
  ragdoll->animRef = r.animator;
  ragdoll->boneMagnetRigidbody = r.bones[2];
  ragdoll->flyParent = flyParent;
  ragdoll->hitPointTransform = throwPoint;  // its forward axis (+Z) is the throw
  ragdoll->hitForce = 15;
  r.root->SetActive(true);
  ragdoll->OnMagnet();
  // The throw moves the root under flyParent at once, but x must still read 5 and not the parent's
  // -3.
  ragdoll->OnDie();
  EXPECT_EQ(r.root->transform().parent(), &flyParent->transform());
  EXPECT_NEAR(r.root->transform().position().x, 5, 1e-4) << "the world pose is kept";
  EXPECT_FALSE(r.animator->enabled());
  EXPECT_FALSE(r.bones[2]->isKinematic()) << "the magnet lets go";
  RunFrames(3);
  EXPECT_GT(r.bones[0]->velocity().z, 0.1f) << "the bone at the throw point flies";
  engine::Time::SetTimeScale(0);  // a pause holds the return
  // Two seconds is longer than the one-second return, so a timer that ignored the time scale would
  // already have switched the animator on.
  RunSeconds(2);
  EXPECT_FALSE(r.animator->enabled());
  engine::Time::SetTimeScale(1);
  // One second of game time plus a small margin for frame steps; the three frames before the pause
  // count as well.
  RunSeconds(1.05);
  EXPECT_NEAR(glm::length(r.root->transform().localPosition()), 0, 1e-4);
  EXPECT_TRUE(r.animator->enabled());
  for (Rigidbody* rb : r.bones)
    EXPECT_TRUE(rb->isKinematic()) << "back on its animator, not fighting it";
}

TEST_F(WorkersTest, TheSpawnerHangsEachRagdollAndThrowsTheLastOne) {
  // This worker has no animator and no magnet bone, so the spawner's own calls must cope with both
  // references unset and its bones all come loose.
  engine::Prefab hanging{"Test_HangingWorker", [](GameObject& root) {
                           for (float y : {1.6f, 1.0f}) {
                             GameObject* bone = GameObject::Create("Bone", &root.transform());
                             bone->transform().SetLocalPosition({0, y, 0});
                             bone->AddComponent<engine::SphereCollider>()->SetRadius(0.15f);
                             bone->AddComponent<Rigidbody>()->SetUseGravity(false);
                           }
                           root.AddComponent<VexalWorkerRagdoll>();
                         }};
  GameObject* go = GameObject::Create("RagdollSpawner");
  // Kept off until the pool, the template and the references are set, because activation is what
  // starts the spawner.
  go->SetActive(false);
  auto* spawner = go->AddComponent<engine::Spawner>();
  spawner->pool = "PoolTestRagdolls";
  // A count of one with two spawns below: the second request must give another ragdoll, not move
  // the one that already hangs.
  spawner->count = 1;
  spawner->AddTemplate(hanging);
  auto* ragdolls = go->AddComponent<MyRagdollSpawner>();
  ragdolls->spawnerRef = spawner;
  ragdolls->hitForce = 12;
  ragdolls->hitPoint = GameObject::Create("HitPoint");
  ragdolls->flyParent = GameObject::Create("FlyParent");
  go->SetActive(true);
  ragdolls->OnFlyRagdoll();  // nothing spawned yet: nothing to throw

  std::vector<VexalWorkerRagdoll*> spawned;
  for (int i = 0; i < 2; ++i) {
    ragdolls->SpawnRagdoll();
    // The spawner remembers its latest ragdoll here, and OnFlyRagdoll throws that one.
    VexalWorkerRagdoll* r = ragdolls->auto_ragdollRef.get();
    ASSERT_NE(r, nullptr);
    // The force, throw point and parent belong to the spawner and must be copied to each new
    // ragdoll, or the throw would run on the ragdoll's defaults.
    EXPECT_FLOAT_EQ(r->hitForce, 12);
    EXPECT_EQ(r->hitPointTransform, ragdolls->hitPoint);
    EXPECT_EQ(r->flyParent, ragdolls->flyParent);
    EXPECT_FALSE(r->listRigidbodies[0]->isKinematic()) << "it hangs at once";
    spawned.push_back(r);
  }
  ASSERT_NE(spawned[0], spawned[1]);
  ragdolls->OnFlyRagdoll();
  EXPECT_EQ(spawned[1]->transform().parent(), &ragdolls->flyParent->transform());
  EXPECT_NE(spawned[0]->transform().parent(), &ragdolls->flyParent->transform())
      << "only the last one is thrown";
}

TEST_F(WorkersTest, MenuWorkersHangFromTheirHandAndSway) {
  GameObject* crane = enemy_templates::BuildMenuHangingWorkers(Vec3(0), 0);
  auto menus = crane->GetComponentsInChildren<WorkerRagdollMenu>();
  ASSERT_EQ(menus.size(), 2u);
  std::vector<Vec3> hands, bodiesBefore;
  for (WorkerRagdollMenu* m : menus) {
    ASSERT_NE(m->boneMagnetRigidbody, nullptr);
    EXPECT_TRUE(m->boneMagnetRigidbody->isKinematic());
    // Noted before physics runs, as the fixed points to compare with after 1.5 seconds.
    hands.push_back(m->boneMagnetRigidbody->transform().position());
  }
  RunSeconds(1.5);
  for (size_t i = 0; i < menus.size(); ++i) {
    WorkerRagdollMenu* m = menus[i];
    EXPECT_NEAR(glm::distance(m->boneMagnetRigidbody->transform().position(), hands[i]), 0, 1e-3)
        << "the hand holds on";
    int below = 0;
    for (Rigidbody* rb : m->listRigidbodies) {
      // A joint that blows up can give NaN or infinite positions, which this names directly.
      EXPECT_TRUE(std::isfinite(rb->transform().position().y));
      if (rb != m->boneMagnetRigidbody && rb->transform().position().y < hands[i].y) ++below;
    }
    // The hand itself is left out of the count, hence one less than the number of bodies.
    EXPECT_EQ(below, static_cast<int>(m->listRigidbodies.size()) - 1) << "the body hangs below";
    // The first body in the list must end more than 0.3 m under the hand, so a worker folded up at
    // hand height fails.
    EXPECT_GT(hands[i].y - m->listRigidbodies[0]->transform().position().y, 0.3f);
  }
}
