/*
 * Checks Spawner, which picks a weighted template and spawns it from a named pool, and Despawner,
 * which returns its own object to the pool that made it. The fixture places one spawner in the
 * scene; tests add templates, then call Spawn for a single object or Play for a timed cycle. The
 * onSpawn event is how they count or capture what comes out.
 */
#include <gtest/gtest.h>

#include <map>

#include "PoolNoter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/pools/Pools.h"
#include "engine/pools/Spawner.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

Prefab Plain(const std::string& name) {
  return {name, [](GameObject&) {}};
}

struct SpawnerFixture : EngineTest {
  SpawnerFixture() {
    GameObject* at = GameObject::Create("SpawnPoint");
    at->transform().SetPosition(Vec3(4, 0, -2));
    spawner = at->AddComponent<Spawner>();
    spawner->pool = "Obstacles";
  }
  Spawner* spawner;
};

using SpawnerTest = SpawnerFixture;

// The weights add up to 4, so the shares are 1/4 and 3/4. Over 4000 picks the standard deviation
// is about 0.007, so a tolerance of 0.03 leaves room for chance.
TEST_F(SpawnerTest, PicksFollowTheWeights) {
  spawner->AddTemplate(Plain("Never"), 0);
  spawner->AddTemplate(Plain("Rare"), 1);
  spawner->AddTemplate(Plain("Common"), 3);
  std::map<std::string, int> seen;
  for (int i = 0; i < 4000; ++i) {
    GameObject* o = spawner->Spawn();
    ++seen[o->name()];
    Pools::Get("Obstacles").Despawn(o);
  }
  // Uses count() because indexing the map would insert the missing name.
  EXPECT_EQ(seen.count("Never"), 0u);
  EXPECT_NEAR(seen["Rare"] / 4000.0, 0.25, 0.03);
  EXPECT_NEAR(seen["Common"] / 4000.0, 0.75, 0.03);
}

TEST_F(SpawnerTest, SpawnsAtItsPoseRaisesItsEventAndTakesReplacedTemplates) {
  spawner->AddTemplate(Plain("Small"));
  GameObject* announced = nullptr;
  spawner->onSpawn.AddListener([&](GameObject* o) { announced = o; });
  GameObject* first = spawner->Spawn();
  EXPECT_EQ(announced, first);
  EXPECT_EQ(first->transform().position(), Vec3(4, 0, -2));
  EXPECT_NE(first->transform().parent(), &spawner->transform());

  // Templates can be replaced by index or by name. Once "Big" has become "Huge", a second
  // replacement of "Big" finds nothing and returns false.
  spawner->ReplaceTemplate(0, Plain("Big"));
  spawner->spawnAsChild = true;
  GameObject* second = spawner->Spawn();
  EXPECT_EQ(second->name(), "Big");
  EXPECT_EQ(second->transform().parent(), &spawner->transform());
  EXPECT_EQ(spawner->templates().size(), 1u);

  EXPECT_TRUE(spawner->ReplaceTemplate("Big", Plain("Huge")));
  EXPECT_FALSE(spawner->ReplaceTemplate("Big", Plain("Other")));
  spawner->RemoveTemplate("Huge");
  EXPECT_TRUE(spawner->templates().empty());
  Log::SetQuiet(true);
  EXPECT_EQ(spawner->Spawn(), nullptr);  // logged: nothing to pick
  Log::SetQuiet(false);
  // A template passed in directly works even though the spawner's own list is empty.
  EXPECT_EQ(spawner->Spawn(Plain("Given"))->name(), "Given");
}

// Three spawns at an interval of 0.5 come at 0, 0.5 and 1.0 seconds, so 1.05 seconds completes the
// cycle.
TEST_F(SpawnerTest, ACycleSpawnsOnGameTimeUntilDoneStoppedOrSwitchedOff) {
  spawner->AddTemplate(Plain("Wave"));
  spawner->interval = 0.5f;
  spawner->count = 3;
  int spawned = 0;
  spawner->onSpawn.AddListener([&](GameObject*) { ++spawned; });
  spawner->Play();
  EXPECT_EQ(spawned, 1);  // the first one at once
  Time::SetTimeScale(0);
  RunSeconds(2);
  EXPECT_EQ(spawned, 1);
  Time::SetTimeScale(1);
  RunSeconds(1.05);
  EXPECT_EQ(spawned, 3);
  RunSeconds(2);
  EXPECT_EQ(spawned, 3);
  EXPECT_FALSE(spawner->isPlaying());

  spawner->count = 0;  // until stopped
  spawner->Play();
  RunSeconds(0.55);
  // The endless cycle adds one at once and one at 0.5 seconds, taking the total from 3 to 5.
  // Switching the object off ends the cycle, and switching it on again must not resume it.
  EXPECT_EQ(spawned, 5);
  spawner->gameObject().SetActive(false);
  EXPECT_FALSE(spawner->isPlaying());
  spawner->gameObject().SetActive(true);
  RunSeconds(2);
  EXPECT_EQ(spawned, 5);
}

// A prop whose look is drawn as it comes out of the pool.
class DrawsOnSpawn : public Component {
 public:
  void OnEnable() override { look = Random::Range(0, 1000); }
  int look = -1;
};

// Random draws happen in three places here: the template pick, the prop's OnEnable and the onSpawn
// listener. With own draws on, the shared generator's state must be the same after one single
// spawn and a full cycle.
TEST_F(SpawnerTest, OwnDrawsKeepTheRunsSequenceThroughPicksNoticesAndCycles) {
  spawner->AddTemplate({"Prop", [](GameObject& o) { o.AddComponent<DrawsOnSpawn>(); }});
  spawner->AddTemplate({"Other", [](GameObject& o) { o.AddComponent<DrawsOnSpawn>(); }});
  spawner->onSpawn.AddListener([](GameObject*) { Random::Value(); });
  spawner->UseOwnDraws(42);
  spawner->interval = 0.5f;
  spawner->count = 3;
  Random::Seed(7);
  const Random::State before = Random::GetState();
  GameObject* once = spawner->Spawn();
  ASSERT_NE(once, nullptr);
  EXPECT_GE(once->GetComponent<DrawsOnSpawn>()->look, 0);
  spawner->Play();
  RunSeconds(1.5);
  EXPECT_EQ(Random::GetState().state, before.state) << "the run's draws are left alone";
}

// The delay of 3 seconds is checked at 2.9 and 3.1.
TEST_F(SpawnerTest, ADespawnerHandsItsObjectBackAfterADelay) {
  Prefab guard{"Guard", [](GameObject& o) { o.AddComponent<Despawner>(); }};
  Pool& pool = Pools::Get("PoolBossItems");
  GameObject* g = pool.Spawn(guard, Vec3(0));
  g->GetComponent<Despawner>()->Despawn(3);
  RunSeconds(2.9);
  EXPECT_TRUE(pool.IsSpawned(g));
  RunSeconds(0.2);
  EXPECT_FALSE(pool.IsSpawned(g));

  Log::SetQuiet(true);
  GameObject::Create("Loose")->AddComponent<Despawner>()->Despawn();
  EXPECT_TRUE(Log::Contains("not made by a pool"));
  Log::SetQuiet(false);
}

}  // namespace
