/*
 * Calls the guards' hit and death methods directly, then runs frames or seconds to see the effects
 * that come later, such as a delayed fall or a new velocity. Baton guards are made from their
 * scene template, while boss guards are put together by hand with just the parts a test needs.
 * Results are read from the guard, from the runner and from the director's counters of defeats and
 * bonus. The fall also changes the global time scale, so two tests check that it is back at 1. The
 * last two tests cover the trigger at a segment's end and the scroll speed chosen by difficulty.
 */
#include "EnemiesFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tweens/Tween.h"
#include "game/run/HitRelays.h"
#include "game/run/UChangerTrigger.h"
#include "game/run/UEnemySpawner.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "game/run/UVexalGuards.h"
#include "game/scenes/EnemyTemplates.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class GuardsTest : public EnemiesTest {
 protected:
  GuardsTest() {
    // The runner is alive and vulnerable, with no lives left to spare.
    runner->canDie = true;
    director->collectedLifes = 1;
    // Set by hand because the runner is inactive in the fixture; its death depends on the lives
    // held by this director.
    runner->gameplayManRef = director;
  }
};

}  // namespace

// Follows one guard through defeat, fall and reuse. Score and colliders change inside Die()
// itself, whereas the tween and the slow motion start after the delay, so the checks before and
// after the first wait must stay in this order.
TEST_F(GuardsTest, BatonGuardDefeatCountsOnceWithItsBonusAndFallsAfterTheDelay) {
  GameObject* guardGo = engine::Instantiate(*enemy_templates::BatonGuard());
  auto* g = guardGo->GetComponent<u_vexal_guard::UVexalGuard>();
  ASSERT_NE(g, nullptr);
  // The bonus is read at the moment of defeat, so it has to be set before Die(): the total goes
  // from 0 to 150.
  director->auto_currentBonusScore = 150;
  g->Die();
  EXPECT_EQ(director->enemiesDefeated, 1);
  EXPECT_EQ(director->bonusScore, 150);
  EXPECT_FALSE(g->colliderHitBox->enabled()) << "a second attack cannot reach a fallen guard";
  EXPECT_FALSE(g->colliderHurtBox->enabled());
  EXPECT_FALSE(g->rewardGo->activeSelf());
  EXPECT_FALSE(g->tweenToPlay->isPlaying()) << "the fall waits 0.1 s";
  // Just past the 0.1 s delay, early enough to catch the tween and the slow motion still running.
  RunSeconds(0.15);
  EXPECT_TRUE(g->tweenToPlay->isPlaying());
  EXPECT_LT(engine::Time::timeScale(), 1.0f) << "the fall plays in slow motion";
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

  guardGo->SetActive(false);  // back in its room's pool, then used again
  // Switching on is what restores the guard: nothing else is called between the two states, and
  // the collider and reward that Die() switched off are back.
  guardGo->SetActive(true);
  EXPECT_TRUE(g->colliderHitBox->enabled());
  EXPECT_TRUE(g->rewardGo->activeSelf());
}

// Die() leaves a pending fall behind, and switching the object off has to cancel it. Otherwise a
// guard already back in its pool would slow the whole game, since the time scale is shared. The
// 0.3 s wait is three times the delay, so a fall that survived would show.
TEST_F(GuardsTest, GuardSwitchedOffWithinTheDelayDoesNotFall) {
  GameObject* guardGo = engine::Instantiate(*enemy_templates::BatonGuard());
  auto* g = guardGo->GetComponent<u_vexal_guard::UVexalGuard>();
  g->Die();
  guardGo->SetActive(false);
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "no slow motion for a fall that did not come";
  EXPECT_FALSE(g->tweenToPlay->isPlaying());
}

// One guard serves both halves: the first touch must leave its hurt box enabled, or the second
// could not kill. The guard's help type travels to the runner with the fatal touch.
TEST_F(GuardsTest, AnAttackingRunnerIsNotStoppedByAGuard) {
  GameObject* guardGo = engine::Instantiate(*enemy_templates::BatonGuard());
  auto* g = guardGo->GetComponent<u_vexal_guard::UVexalGuard>();
  runner->auto_isHitting = true;
  g->KillPlayer();
  EXPECT_FALSE(runner->auto_isDead);
  EXPECT_TRUE(g->colliderHurtBox->enabled()) << "the guard stays ready";
  runner->auto_isHitting = false;
  g->helpType = "hit";
  g->KillPlayer();
  EXPECT_TRUE(runner->auto_isDead);
  EXPECT_EQ(runner->auto_helpTypePasser, "hit");
  EXPECT_FALSE(g->colliderHurtBox->enabled());
}

// The velocity is worked out during a frame from the guard's state, hence the RunFrames(1) after
// each blow. Once both hurt and dead, the guard takes the ground's speed with the sign turned, 8
// becoming -8, in place of the hurt velocity.
TEST_F(GuardsTest, BossGuardHurtThenKilledMovesWithTheGround) {
  auto* roomsGo = GameObject::Create("BossRooms");
  auto* rooms = roomsGo->AddComponent<u_gameplay_level_generation::UGameplayLevelGenerator>();
  rooms->scrollSpeed = 8;
  director->bossLevelGenRef = rooms;
  GameObject* guardGo = GameObject::Create("BossGuard");
  auto* g = guardGo->AddComponent<u_boss_vexal_guard::UBossVexalGuard>();
  RunFrames(1);
  g->HitByPlayer();
  EXPECT_EQ(director->enemiesDefeated, 1);
  EXPECT_EQ(director->bonusScore, 0) << "a boss guard gives no bonus";
  RunFrames(1);
  EXPECT_FLOAT_EQ(g->velocity, g->hurtVelocityX);
  GameObject* bite = GameObject::Create("Collider_Front");
  bite->SetTag("Boss");
  auto* box = bite->AddComponent<engine::BoxCollider>();
  // This guard has no ragdoll bodies or hit points, so DieByBoss() must also cope with an empty
  // array.
  g->DieByBoss(*box);
  RunFrames(1);
  EXPECT_FLOAT_EQ(g->velocity, -8) << "dead is tested before hurt";
}

// Every name kills the guard, but a blow needs "Up" or "Front" in it. "Up_Front" holds both and
// gives 9, so the front wins. "Tail" has neither: the guard dies with no injured body chosen.
TEST_F(GuardsTest, BossGuardTakesTheBlowNamedByTheBossCollider) {
  const struct {
    const char* name;
    float force;  // 0: no blow
  } cases[] = {{"Head_Up", 5}, {"Jaw_Front", 9}, {"Up_Front", 9}, {"Tail", 0}};
  for (const auto& c : cases) {
    GameObject* guardGo = GameObject::Create("BossGuard");
    auto* g = guardGo->AddComponent<u_boss_vexal_guard::UBossVexalGuard>();
    // Two different forces, so that the value used tells which blow was taken.
    g->hitForceUp = 5;
    g->hitForceFront = 9;
    g->hitPositionUp = GameObject::Create("UpPoint", &guardGo->transform());
    g->hitPositionFront = GameObject::Create("FrontPoint", &guardGo->transform());
    GameObject* bone = GameObject::Create("Bone", &guardGo->transform());
    auto* rb = bone->AddComponent<engine::Rigidbody>();
    bone->AddComponent<engine::SphereCollider>();
    // With a single body in the array, the one picked for the blow is certain whichever hit point
    // is used.
    g->array_ragdollRb = {rb};
    RunFrames(1);
    GameObject* bossGo = GameObject::Create(c.name);
    auto* box = bossGo->AddComponent<engine::BoxCollider>();
    g->DieByBoss(*box);
    EXPECT_TRUE(g->isDead) << c.name;
    EXPECT_EQ(g->auto_injuredRb, c.force > 0 ? rb : nullptr) << c.name;
    if (c.force > 0) {
      EXPECT_FLOAT_EQ(g->auto_usedHitForce, c.force) << c.name;
    }
    g->DieByBoss(*box);  // a dead guard ignores further blows
    // Removed at once instead of at the end of a frame, so the next case does not start with the
    // old colliders in the same place.
    engine::DestroyImmediate(guardGo);
    engine::DestroyImmediate(bossGo);
  }
}

// The herd member goes first because isDone stays set once the exit is taken. The runner's
// collider sits on a child object, so the trigger has to find the runner from a part of its body,
// not from the collider's own object.
TEST_F(GuardsTest, SegmentTriggerAnswersOnlyTheRunner) {
  runnerGo->SetActive(true);
  auto* triggerGo = GameObject::Create("EndTrigger");
  auto* trigger = triggerGo->AddComponent<u_changer_trigger::UChangerTrigger>();
  trigger->auto_gameplayManRef = director;
  GameObject* dino = GameObject::Create("HerdDino");
  auto* dinoBox = dino->AddComponent<engine::BoxCollider>();
  trigger->OnTriggerEnter(*dinoBox);
  EXPECT_FALSE(trigger->auto_isDone) << "a herd member passing is no exit";
  GameObject* hurt = GameObject::Create("HurtBox", &runnerGo->transform());
  auto* runnerBox = hurt->AddComponent<engine::BoxCollider>();
  trigger->OnTriggerEnter(*runnerBox);
  EXPECT_TRUE(trigger->auto_isDone);
}

TEST_F(GuardsTest, NormalDifficultyRowSetsTheDecorScrollSpeed) {
  auto* go = GameObject::Create("NormalSpawner");
  auto* spawner = go->AddComponent<u_enemy_spawner::UEnemySpawner>();
  spawner->dificultyLevels = {NormalDificultyStruct{9}, NormalDificultyStruct{10.5f},
                              NormalDificultyStruct{12}};
  // The levels go up and then down, so each speed must come from the selected row: 9, then 12,
  // then 10.5. A speed that could only rise would fail at the last step.
  for (int level : {0, 2, 1}) {
    spawner->normalDificultyLevel = level;
    spawner->SetNormalDificulty();
    EXPECT_FLOAT_EQ(gm->scrollSpeed, spawner->dificultyLevels[level].normalSpeed);
  }
}
