/*
 * Checks when the rex and the raptors accept an attack, by calling their methods directly on bare
 * objects instead of the built scene. Each boss goes through a fixed order: an intro, for the
 * raptors also `EnableAttacks`, then attacks, and for the rex an outro that ends them. The
 * `auto_lunges` counter tells whether an attack was accepted. The last test sends the call through
 * an attack trigger, which consults the level checker first.
 */
#include "game/run/MiniBosses.h"
#include "EnemiesFixture.h"
#include "engine/physics/Collider.h"
#include "engine/tweens/Tween.h"
#include "game/run/MyLevelsChecker.h"

using engine::GameObject;

namespace {

class MiniBossTest : public EnemiesTest {
 protected:
  // A tween of one second with no movement set, enough to ask whether it is playing.
  engine::Tween* TweenOn(GameObject& o) {
    auto* t = o.AddComponent<engine::Tween>();
    t->SetDuration(1);
    return t;
  }
};

}  // namespace

TEST_F(MiniBossTest, RexLungesAtEveryTriggerOnlyWhileAllowed) {
  GameObject* go = GameObject::Create("Rex");
  auto* rex = go->AddComponent<MiniBossRex>();
  rex->tweenAttack = TweenOn(*go);
  rex->colliderGo = GameObject::Create("Collider");
  rex->TriggerAttack();
  EXPECT_EQ(rex->auto_lunges, 0) << "no lunge before the entry";
  rex->PlayIntro();
  // The three calls come without a frame between them, so each is counted even though the tween of
  // the first cannot have ended.
  for (int i = 0; i < 3; ++i)
    rex->TriggerAttack();
  EXPECT_EQ(rex->auto_lunges, 3);
  rex->PauseMiniBoss();
  EXPECT_FALSE(rex->colliderGo->activeSelf());
  rex->UnPauseMiniBoss();
  EXPECT_FALSE(rex->colliderGo->activeSelf()) << "pausing and resuming leave the collider hidden";
  rex->PlayOutro();
  rex->TriggerAttack();
  EXPECT_EQ(rex->auto_lunges, 3) << "no lunge after the exit";
}

TEST_F(MiniBossTest, RaptorsLungeHalfASecondAfterTheirWarningOnceAttacksAreAllowed) {
  GameObject* go = GameObject::Create("Velos");
  auto* velos = go->AddComponent<MiniBossVelos>();
  velos->colliderGo = GameObject::Create("Collider");
  // The two tweens sit on objects of their own, so the test can tell which of them the raptors
  // started.
  velos->tweenAttack_up = TweenOn(*GameObject::Create("Up"));
  velos->tweenAttack_down = TweenOn(*GameObject::Create("Down"));
  velos->PlayIntro();
  velos->EnableBoxCollider(true);
  EXPECT_FALSE(velos->colliderGo->activeSelf()) << "hidden before EnableAttacks";
  velos->TriggerAttack();
  // A full second outlasts the half-second warning, so a count of zero means that the attack was
  // refused and not merely delayed.
  RunSeconds(1);
  EXPECT_EQ(velos->auto_lunges, 0);
  velos->EnableAttacks();
  velos->TriggerAttack();
  // 0.4 seconds is still inside the warning; the 0.2 that follow bring the total to 0.6, just past
  // the half second.
  RunSeconds(0.4);
  EXPECT_EQ(velos->auto_lunges, 0) << "the warning comes first";
  RunSeconds(0.2);
  EXPECT_EQ(velos->auto_lunges, 1);
  // The lunge is drawn at random, so the test follows the draw: 0 is the upper tween, any other
  // value the lower one.
  engine::Tween* lunge =
      velos->auto_randomAnim == 0 ? velos->tweenAttack_up : velos->tweenAttack_down;
  EXPECT_TRUE(lunge->isPlaying());
  velos->EnableBoxCollider(true);
  EXPECT_TRUE(velos->colliderGo->activeSelf());
}

TEST_F(MiniBossTest, AttackTriggerDoesNothingInALevelWithoutAMiniBoss) {
  auto* checker = GameObject::Create("Checker")->AddComponent<MyLevelsChecker>();
  director->normalChecker = checker;
  GameObject* go = GameObject::Create("Rex");
  auto* rex = go->AddComponent<MiniBossRex>();
  director->miniBossRexRef = rex;
  rex->PlayIntro();
  runnerGo->SetActive(true);
  // The box hangs under the runner because the trigger has to recognise a collider as part of the
  // runner.
  auto* box =
      GameObject::Create("Hurt", &runnerGo->transform())->AddComponent<engine::BoxCollider>();
  auto* trigger = GameObject::Create("Trigger")->AddComponent<MiniBossAttackTrigger>();
  trigger->OnTriggerEnter(*box);
  // The box leaves before it enters again, so the later lunge comes from a fresh contact.
  trigger->OnTriggerExit(*box);
  EXPECT_EQ(rex->auto_lunges, 0);
  // The rex was present and past its intro all along; this flag is the one thing that changes
  // between the refused attack and the accepted one.
  checker->auto_isMiniRex = true;
  trigger->OnTriggerEnter(*box);
  EXPECT_EQ(rex->auto_lunges, 1);
}
