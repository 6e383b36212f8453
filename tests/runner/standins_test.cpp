/*
 * Drives two components on real engine objects: one that blinks a model's body parts, and one that
 * turns an animated rig into a ragdoll after a blow. Each fixture builds a small object tree and
 * hands the component its references before the tests use it. The tests then advance the engine by
 * frames or seconds, sometimes with the time scale at 0, and read back flags, velocities and
 * active states, which shows that both delays run on game time.
 */
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/run/MyPlayerRagdoll.h"
#include "game/run/USkinChanger.h"
#include "support/TestEngine.h"

using engine::GameObject;
using engine::Vec3;
using testing_support::EngineTest;
using u_skin_changer::USkinChanger;

namespace {

// The component sits on the model and the parts are its children, so switching the model off takes
// down the blinker and the parts together.
class BlinkTest : public EngineTest {
 protected:
  BlinkTest() {
    model = GameObject::Create("Model");
    body = GameObject::Create("Body", &model->transform());
    tail = GameObject::Create("Tail", &model->transform());
    skin = model->AddComponent<USkinChanger>();
    skin->defaultBodyParts = {body, tail};
    skin->SetGameAssets();
  }
  GameObject *model, *body, *tail;
  USkinChanger* skin;
};

}  // namespace

TEST_F(BlinkTest, BlinksForThreeSecondsAndEndsVisible) {
  tail->SetActive(false);  // whatever a part's state before, it is shown at the end
  skin->PlayBlink();
  RunSeconds(1.0);
  EXPECT_TRUE(skin->isBlinking());
  // 1.0 + 2.1 is 3.1 s, a tenth past the three-second blink, so the check does not hang on the
  // exact last frame.
  RunSeconds(2.1);
  EXPECT_FALSE(skin->isBlinking());
  EXPECT_TRUE(body->activeSelf());
  EXPECT_TRUE(tail->activeSelf());
}

TEST_F(BlinkTest, PauseHoldsTheBlink) {
  skin->PlayBlink();
  engine::Time::SetTimeScale(0);
  // Five seconds exceed the whole blink, so a timer on unscaled time would have ended it here.
  RunSeconds(5.0);
  EXPECT_TRUE(skin->isBlinking());
  engine::Time::SetTimeScale(1);
  RunSeconds(3.1);
  EXPECT_FALSE(skin->isBlinking());
}

TEST_F(BlinkTest, SwitchingTheModelOffMidBlinkLeavesNoPartHidden) {
  // Cut the blink at every point of its rounds: after the model is switched back on, every
  // part is visible and nothing goes on blinking.
  for (int frames = 1; frames <= 30; frames += 1) {
    // Each pass starts from what the previous cut left behind, so a part left hidden would also
    // spoil later passes.
    skin->PlayBlink();
    RunFrames(frames);
    model->SetActive(false);
    model->SetActive(true);
    // A blink that survived the switch gets one frame to show itself before the checks.
    RunFrames(1);
    EXPECT_TRUE(body->activeSelf()) << frames;
    EXPECT_TRUE(tail->activeSelf()) << frames;
    EXPECT_FALSE(skin->isBlinking()) << frames;
  }
}

TEST_F(BlinkTest, ANewBlinkRestartsTheRounds) {
  skin->PlayBlink();
  RunSeconds(2.0);
  skin->PlayBlink();
  RunSeconds(2.0);
  EXPECT_TRUE(skin->isBlinking());  // a first blink would have ended at 3 s
  RunSeconds(1.1);
  EXPECT_FALSE(skin->isBlinking());
  EXPECT_TRUE(body->activeSelf());
}

namespace {

class RagdollTest : public EngineTest {
 protected:
  RagdollTest() {
    rig = GameObject::Create("Rig");
    animator = rig->AddComponent<engine::Animator>();
    for (int i = 0; i < 3; ++i) {
      GameObject* part = GameObject::Create("Part" + std::to_string(i), &rig->transform());
      // The parts stand at heights 1, 2 and 3.
      part->transform().SetLocalPosition(Vec3(0, 1 + i, 0));
      part->AddComponent<engine::Rigidbody>();
      part->AddComponent<engine::BoxCollider>()->SetSize(Vec3(0.3f));
    }
    // Without gravity, any velocity a part shows comes from the blow alone.
    engine::Physics::SetGravity(Vec3(0));
    rig->SetActive(false);  // the lists are filled when the ragdoll is switched on
    ragdoll = rig->AddComponent<MyPlayerRagdoll>();
    ragdoll->animRef = animator;
    ragdoll->thisRig = rig;
    rig->SetActive(true);
  }
  GameObject* rig;
  engine::Animator* animator;
  MyPlayerRagdoll* ragdoll;
};

}  // namespace

TEST_F(RagdollTest, StartsAnimatedWithFrozenParts) {
  // Stops here on a wrong count, because the loops below would pass on empty lists.
  ASSERT_EQ(ragdoll->ragdollRigidbodies.size(), 3u);
  EXPECT_TRUE(animator->enabled());
  for (auto* rb : ragdoll->ragdollRigidbodies)
    EXPECT_TRUE(rb->isKinematic());
  for (auto* c : ragdoll->ragdollColliders)
    EXPECT_FALSE(c->enabled());
}

TEST_F(RagdollTest, OnlyTheNearestPartTakesTheBlow) {
  // A hit at height 2.2 is 1.2, 0.2 and 0.8 away from the three parts, so index 1 is the nearest.
  ragdoll->HitPlayer(Vec3(0, 0, 5), Vec3(0, 2.2f, 0));
  RunFrames(3);
  EXPECT_EQ(ragdoll->auto_injuredRb, ragdoll->ragdollRigidbodies[1]);
  EXPECT_FALSE(animator->enabled());
  EXPECT_GT(ragdoll->ragdollRigidbodies[1]->velocity().z, 1.0f);
  EXPECT_FLOAT_EQ(ragdoll->ragdollRigidbodies[0]->velocity().z, 0);
  EXPECT_FLOAT_EQ(ragdoll->ragdollRigidbodies[2]->velocity().z, 0);
}

TEST_F(RagdollTest, FreezesTwoGameSecondsAfterTheBlowAndPauseDelaysIt) {
  ragdoll->HitPlayer(Vec3(0, 0, 1), Vec3(0));
  engine::Time::SetTimeScale(0);
  RunSeconds(3.0);
  EXPECT_FALSE(ragdoll->ragdollRigidbodies[0]->isKinematic());
  engine::Time::SetTimeScale(1);
  // The three paused seconds do not count: 1.9 s of game time is still short of two, and the next
  // 0.2 s makes 2.1.
  RunSeconds(1.9);
  EXPECT_FALSE(ragdoll->ragdollRigidbodies[0]->isKinematic());
  RunSeconds(0.2);
  for (auto* rb : ragdoll->ragdollRigidbodies)
    EXPECT_TRUE(rb->isKinematic());
  EXPECT_FALSE(animator->enabled());  // frozen in its pose, not animated
}

TEST_F(RagdollTest, WithoutTheFreezeItStaysPhysicalUntilTheRevive) {
  ragdoll->disableRagdoll = false;
  ragdoll->HitPlayer(Vec3(0, 0, 1), Vec3(0));
  // Twice the usual delay, so a freeze that ignored the flag would show.
  RunSeconds(4.0);
  EXPECT_FALSE(ragdoll->ragdollRigidbodies[0]->isKinematic());
  // The revive takes effect within the call; no frame runs before the checks.
  ragdoll->ResurrectFromHit();
  EXPECT_TRUE(ragdoll->ragdollRigidbodies[0]->isKinematic());
  EXPECT_TRUE(animator->enabled());
}
