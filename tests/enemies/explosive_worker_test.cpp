// The boss level's explosive worker as the scene builds him: a touch of the runner knocks it
// (attacking or not) and he blows up once; a boss collider bites him (he vanishes, his barrel
// flies with half the boss's force) or strikes him (his body is thrown with the boss's force),
// by the words of its name; he blows up once when the world stops while he runs; used again,
// he stands as built.

#include "EnemiesFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pools/Pools.h"
#include "game/run/BossMovers.h"
#include "game/run/UBossSpawner.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "game/run/UVexalGuards.h"
#include "game/run/VexalWorkerExplosive.h"
#include "game/scenes/EnemyTemplates.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// The scene's wiring is done by hand, since the fixture's director and runner are inactive and
// would not join these objects themselves. The rooms scroll from the start, because a stop of the
// scroll is itself a cause of death for the worker.
class ExplosiveWorkerTest : public EnemiesTest {
 protected:
  ExplosiveWorkerTest() {
    runner->canDie = true;
    director->collectedLifes = 1;
    runner->gameplayManRef = director;
    rooms = GameObject::Create("BossRooms")
                ->AddComponent<u_gameplay_level_generation::UGameplayLevelGenerator>();
    rooms->isStartScroll = true;
    rooms->scrollSpeed = 8;
    director->bossLevelGenRef = rooms;
    boss = enemy_templates::BuildBossSpawner(*director, nullptr);
    // No boss is chosen in these tests, so the force a choice would have brought is set here; a
    // worker takes it over when spawned, as the first test checks.
    boss->auto_hitForceToUse = 800;
    director->bossSpawner = boss;
    for (const engine::Prefab* p : boss->array_obstaclesToSpawnSmall)
      if (p->name == "Boss_ExplosiveWorker") workerPrefab = p;
  }

  // Needs workerPrefab to have been found by the constructor, as it is dereferenced unchecked.
  // Callers must test the result for null, which is what comes back when the pool gives no object.
  // Workers come from the named boss items pool, so the same name has to be used to give one back.
  VexalWorkerExplosive* Spawn() {
    GameObject* go =
        engine::Pools::Get(u_boss_vexal_guard::kPoolBossItems).Spawn(*workerPrefab, Vec3(10, 0, 0));
    return go ? go->GetComponent<VexalWorkerExplosive>() : nullptr;
  }

  // The caller picks the kind of blow through the object's name. The collider is handed straight
  // to the worker's method, so no physical contact is needed.
  engine::Collider& BossCollider(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->SetTag("Boss");
    return *go->AddComponent<engine::BoxCollider>();
  }

  u_gameplay_level_generation::UGameplayLevelGenerator* rooms = nullptr;
  u_boss_spawner::UBossSpawner* boss = nullptr;
  const engine::Prefab* workerPrefab = nullptr;
};

}  // namespace

// The hit method is called directly, once per state of the runner, and again on the dead worker.
// If the pool hands the same worker to the second pass, a count of 1 there also shows that the
// count restarted from zero.
TEST_F(ExplosiveWorkerTest, TheRunnersTouchBlowsHimUpOnceEvenWhenItAttacks) {
  ASSERT_NE(workerPrefab, nullptr);
  for (bool attacking : {false, true}) {
    SCOPED_TRACE(attacking ? "attacking" : "running");
    runner->auto_isHitting = attacking;
    VexalWorkerExplosive* w = Spawn();
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->auto_selectedHitForce, 800) << "the chosen boss's force";
    w->OnGetHitByPlayer();
    EXPECT_TRUE(w->auto_isDead) << "unlike a guard he does not spare an attacking runner";
    EXPECT_FALSE(w->workerMeshGo->activeSelf());
    EXPECT_TRUE(w->explosionHelmetGo->activeSelf());
    EXPECT_FALSE(w->colliderHitBox->enabled());
    EXPECT_FALSE(w->colliderHurtBoxBoss->enabled());
    w->OnGetHitByPlayer();
    EXPECT_EQ(w->auto_deaths, 1) << "a dead worker ignores the runner";
    engine::Pools::DespawnAllPools();
  }
}

// The word after the underscore makes a strike: "Tail_Left" throws him while plain "Tail" leaves
// him alive and untouched. "Bite" is a death of its own that hides the body. With "Bite_Up" both
// run within one call, so the count reaches 2 and the body, hidden by the bite, has to be visible
// again for the throw.
TEST_F(ExplosiveWorkerTest, TheBossColliderNameSaysHowHeDies) {
  const struct {
    const char* collider;
    int deaths;
    bool meshShown, bodyThrown, barrelFlies;
  } cases[] = {
      {"Bite", 1, false, false, true},  {"Jaw_Front", 1, true, true, true},
      {"Head_Up", 1, true, true, true}, {"Tail_Left", 1, true, true, true},
      {"Bite_Up", 2, true, true, true},  // both, bite first
      {"Tail", 0, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.collider);
    VexalWorkerExplosive* w = Spawn();
    ASSERT_NE(w, nullptr);
    auto* body = w->workerMeshGo->GetComponent<engine::Rigidbody>();
    w->OnGetHitByBoss(BossCollider(c.collider));
    EXPECT_EQ(w->auto_deaths, c.deaths);
    EXPECT_EQ(w->auto_isDead, c.deaths > 0);
    EXPECT_EQ(w->workerMeshGo->activeSelf(), c.meshShown);
    // A kinematic body ignores forces, so it must be switched to non-kinematic before the boss's
    // force can throw it.
    EXPECT_EQ(!body->isKinematic(), c.bodyThrown);
    EXPECT_EQ(w->barrelScriptRef->barrelGo->activeInHierarchy(), c.barrelFlies);
    // The velocities are read a few frames later, once the physics has had time to turn the force
    // into movement.
    RunFrames(3);
    if (c.bodyThrown) {
      EXPECT_GT(glm::length(body->velocity()), 5.0f) << "thrown by 800";
    }
    if (c.barrelFlies) {
      const float speed = glm::length(w->barrelScriptRef->barrelRb->velocity());
      // A much looser bound than the body's 5: it shows that the barrel moves, not how the force
      // was divided.
      EXPECT_GT(speed, 0.5f);
    }
    // The first death switches his boss volume off, so no later blow reaches him.
    EXPECT_EQ(w->colliderHurtBoxBoss->enabled(), c.deaths == 0);
    // Giving the worker back lets the next case start from a reset one. After "Bite_Up" leaves a
    // count of 2, "Tail" expects 0, which a reused worker meets if spawning clears the count.
    engine::Pools::DespawnAllPools();
  }
}

// Nobody touches him here: he has to notice the stopped scroll himself while frames run. The
// second stop is the real check of "once", since a worker reacting to each stop would reach a
// count of 2.
TEST_F(ExplosiveWorkerTest, HeBlowsUpOnceWhenTheWorldStopsWhileHeRuns) {
  VexalWorkerExplosive* w = Spawn();
  RunFrames(2);
  EXPECT_EQ(w->auto_deaths, 0);
  rooms->isStartScroll = false;  // the runner is down
  RunFrames(5);
  EXPECT_EQ(w->auto_deaths, 1);
  EXPECT_TRUE(w->explosionHelmetGo->activeSelf());
  rooms->isStartScroll = true;
  RunFrames(2);
  rooms->isStartScroll = false;
  RunFrames(2);
  EXPECT_EQ(w->auto_deaths, 1) << "once";
}

TEST_F(ExplosiveWorkerTest, AWorkerUsedAgainStandsAsBuilt) {
  VexalWorkerExplosive* w = Spawn();
  // The rest pose must be read before the blow, as it is the reference for both distances below.
  const Vec3 rest = w->workerMeshGo->transform().localPosition();
  w->OnGetHitByBoss(BossCollider("Head_Up"));
  RunSeconds(1);
  // Guards the test itself: had the body not moved, finding it at rest after reuse would prove
  // nothing.
  ASSERT_GT(glm::distance(w->workerMeshGo->transform().localPosition(), rest), 0.5f);
  engine::Pools::Get(u_boss_vexal_guard::kPoolBossItems).Despawn(&w->gameObject());
  VexalWorkerExplosive* again = Spawn();
  ASSERT_EQ(again, w) << "the pool hands the same worker back";
  EXPECT_NEAR(glm::distance(again->workerMeshGo->transform().localPosition(), rest), 0, 1e-4);
  // An angle of zero means the identity rotation, so this holds because the body is built without
  // a local turn of its own.
  EXPECT_NEAR(glm::angle(again->workerMeshGo->transform().localRotation()), 0, 1e-3);
  EXPECT_TRUE(again->workerMeshGo->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_FALSE(again->auto_isDead);
}
