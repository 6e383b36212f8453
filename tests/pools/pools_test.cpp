/*
 * Checks object pools through their public calls: spawning, parking and reuse, timed despawns,
 * limits, preloading and scene changes. Tests fetch a pool by name with Pools::Get, spawn from a
 * prefab (a name plus a build function), and compare the pointers and counts they get back. Where
 * order matters, PoolNoter components write to the fixture's log, and the test compares its whole
 * joined text with the expected sequence. Time passes only when a test calls RunFrames or
 * RunSeconds, so each delay is stepped through to just before and just after its due moment.
 */
#include <gtest/gtest.h>

#include "PoolNoter.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/pools/Pools.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

struct PoolFixture : EngineTest {
  // The engine is inherited, so left alone it would be destroyed after `log`, because derived
  // members go before the base. Resetting it here destroys the objects while the log they point to
  // still exists.
  ~PoolFixture() override { engine.reset(); }  // components log into `log` until then
  TestLog log;

  // Root "r"; child "A" with "a1", a plain component and "a2"; "A/B" with "b"; child "C",
  // switched off, with "c".
  Prefab Room() {
    // The build function captures the fixture, so the prefab must not be used after the test ends.
    // Each call returns a new Prefab, and the tests still expect it to match instances built from
    // an earlier one.
    return {"Room", [this](GameObject& root) {
              root.AddComponent<PoolNoter>(&log, "r");
              GameObject* a = GameObject::Create("A", &root.transform());
              a->AddComponent<PoolNoter>(&log, "a1");
              // This component keeps no log; it sits between the two noters so that a walk that
              // stops at it would lose "a2".
              a->AddComponent<Component>();
              a->AddComponent<PoolNoter>(&log, "a2");
              GameObject::Create("B", &a->transform())->AddComponent<PoolNoter>(&log, "b");
              GameObject* c = GameObject::Create("C", &root.transform());
              c->AddComponent<PoolNoter>(&log, "c");
              // Because C is off, "c" must never appear with enable or disable, yet it must still
              // get its spawned and despawned notices.
              c->SetActive(false);
            }};
  }
  Prefab Plain(const std::string& name) {
    return {name, [](GameObject&) {}};
  }
};

using PoolTest = PoolFixture;

// Walks one instance through a full round trip: built and spawned, parked, then spawned again at
// another place. The second spawn must log exactly what the first did.
TEST_F(PoolTest, SpawnPlacesSwitchesOnThenNotifiesInHierarchyOrder) {
  Pool& pool = Pools::Get("Rooms");
  GameObject* room = pool.Spawn(Room(), Vec3(1, 2, 3), QuatFromEuler(Vec3(0, 90, 0)));
  // This marker comes last in the expected text, which proves that the notices go out inside Spawn
  // and not on a later frame.
  log.Add("returned");
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->name(), "Room");
  EXPECT_TRUE(room->activeInHierarchy());
  EXPECT_TRUE(pool.IsSpawned(room));
  EXPECT_EQ(log.Joined(),
            "r.enable a1.enable a2.enable b.enable "
            "r.spawned a1.spawned a2.spawned b.spawned c.spawned returned");
  auto* r = room->GetComponent<PoolNoter>();
  EXPECT_EQ(r->enabledAt, Vec3(1, 2, 3));  // placed before it was switched on
  EXPECT_NEAR(room->transform().eulerAngles().y, 90, 1e-3);

  log.Clear();
  pool.Despawn(room);
  // The order is the reverse of spawning: every despawn notice comes first, while the objects are
  // still on, and only then is the hierarchy switched off.
  EXPECT_EQ(log.Joined(),
            "r.despawned a1.despawned a2.despawned b.despawned c.despawned "
            "r.disable a1.disable a2.disable b.disable");
  EXPECT_FALSE(room->activeSelf());
  EXPECT_FALSE(pool.IsSpawned(room));
  EXPECT_EQ(pool.parkedCount(), 1);

  log.Clear();
  GameObject* again = pool.Spawn(Room(), Vec3(7, 0, 0));
  EXPECT_EQ(again, room);  // reused, not rebuilt
  EXPECT_EQ(r->enabledAt, Vec3(7, 0, 0));
  EXPECT_EQ(log.Joined(),
            "r.enable a1.enable a2.enable b.enable "
            "r.spawned a1.spawned a2.spawned b.spawned c.spawned");
}

// Parked instances are only handed out for their own template. With a1 parked, B must be built
// new, and the next A gets a1 back, which leaves a2, b and a1 out: three.
TEST_F(PoolTest, InstancesAreReusedPerTemplate) {
  Pool& pool = Pools::Get("Mixed");
  GameObject* a1 = pool.Spawn(Plain("A"), Vec3(0));
  GameObject* a2 = pool.Spawn(Plain("A"), Vec3(0));
  EXPECT_NE(a1, a2);
  pool.Despawn(a1);
  GameObject* b = pool.Spawn(Plain("B"), Vec3(0));
  EXPECT_NE(b, a1);
  EXPECT_EQ(b->name(), "B");
  EXPECT_EQ(pool.Spawn(Plain("A"), Vec3(0)), a1);
  EXPECT_EQ(pool.spawnedCount(), 3);
}

// The position given to Spawn is in world space even with a parent. The holder stands at x = 100,
// so world x = 105 has to become local x = 5.
TEST_F(PoolTest, SpawnUnderAParentUsesTheWorldPose) {
  GameObject* holder = GameObject::Create("Holder");
  holder->transform().SetPosition(Vec3(100, 0, 0));
  GameObject* item = Pools::Get("Items").Spawn(Plain("Item"), Vec3(105, 1, 0), QuatIdentity(),
                                               &holder->transform());
  EXPECT_EQ(item->transform().parent(), &holder->transform());
  EXPECT_EQ(item->transform().position(), Vec3(105, 1, 0));
  EXPECT_EQ(item->transform().localPosition(), Vec3(5, 1, 0));
}

// The delay is 1 second of game time. Three seconds at scale 0 add nothing, 0.9 more leaves it
// short, and a further 0.2 brings it to 1.1 and past due.
TEST_F(PoolTest, TimedDespawnCountsGameTime) {
  Pool& pool = Pools::Get("Timed");
  GameObject* obj = pool.Spawn(Plain("Guard"), Vec3(0));
  pool.Despawn(obj, 1.0f);
  Time::SetTimeScale(0);
  RunSeconds(3);
  EXPECT_TRUE(pool.IsSpawned(obj));  // game time stood still
  Time::SetTimeScale(1);
  RunSeconds(0.9);
  EXPECT_TRUE(pool.IsSpawned(obj));
  RunSeconds(0.2);
  EXPECT_FALSE(pool.IsSpawned(obj));
}

// The pointer is the same for both spawns, so a pending request must be tied to one spawn and not
// just to the object. The check falls at 1.5 seconds, after the first request's due time of 1.0.
TEST_F(PoolTest, TimedDespawnLapsesWhenDespawnedEarlierAndReused) {
  Pool& pool = Pools::Get("Timed");
  GameObject* obj = pool.Spawn(Plain("Guard"), Vec3(0));
  pool.Despawn(obj, 1.0f);
  RunSeconds(0.5);
  pool.Despawn(obj);
  ASSERT_EQ(pool.Spawn(Plain("Guard"), Vec3(0)), obj);
  RunSeconds(1.0);  // past the first request's time
  EXPECT_TRUE(pool.IsSpawned(obj));
}

// Pool "A" holds three and "B" two, so emptying "A" alone must leave B's count at 2; the call for
// all pools then clears B as well.
TEST_F(PoolTest, DespawnAllEmptiesOnePoolOrEvery) {
  Pool& a = Pools::Get("A");
  Pool& b = Pools::Get("B");
  for (int i = 0; i < 3; ++i)
    a.Spawn(Room(), Vec3(i));
  for (int i = 0; i < 2; ++i)
    b.Spawn(Plain("Coin"), Vec3(i));
  a.DespawnAll();
  EXPECT_EQ(a.spawnedCount(), 0);
  EXPECT_EQ(a.parkedCount(), 3);
  EXPECT_EQ(b.spawnedCount(), 2);
  Pools::DespawnAllPools();
  EXPECT_EQ(b.spawnedCount(), 0);
}

// A spawn point inside a room that spawns an item from another pool in its own notice.
class SpawnPoint : public Component, public IPoolable {
 public:
  explicit SpawnPoint(TestLog* log) : log_(log) {}
  // Runs inside the room's own Spawn call, so one pool's spawn is nested in another's. The item is
  // parented to this point and placed at its world position.
  void OnSpawned() override {
    item = Pools::Get("Items").Spawn(
        {"Item", [this](GameObject& o) { o.AddComponent<PoolNoter>(log_, "item"); }},
        transform().position(), QuatIdentity(), &transform());
  }
  GameObject* item = nullptr;

 private:
  TestLog* log_;
};

// The point sits 2 units along z in the room, so a room at (10, 0, 0) puts the item at (10, 0, 2).
// Moving the room by -5 in x carries the item to (5, 0, 2).
TEST_F(PoolTest, WhatANoticeSpawnsRidesWithTheRoomAndGoesBackWithIt) {
  Prefab room{"Room", [this](GameObject& root) {
                root.AddComponent<PoolNoter>(&log, "room");
                GameObject* point = GameObject::Create("Point", &root.transform());
                point->transform().SetLocalPosition(Vec3(0, 0, 2));
                point->AddComponent<SpawnPoint>(&log);
              }};
  Pool& rooms = Pools::Get("Rooms");
  Pool& items = Pools::Get("Items");
  GameObject* r = rooms.Spawn(room, Vec3(10, 0, 0));
  GameObject* item = r->GetComponentInChildren<SpawnPoint>()->item;
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(items.IsSpawned(item));
  EXPECT_EQ(item->transform().position(), Vec3(10, 0, 2));
  r->transform().Translate(Vec3(-5, 0, 0));
  EXPECT_EQ(item->transform().position(), Vec3(5, 0, 2));

  log.Clear();
  // Despawning the room must also return the item to "Items" and take it out of the room's
  // hierarchy. Otherwise it would be parked inside the room and could not be reused on its own.
  rooms.Despawn(r);
  EXPECT_FALSE(items.IsSpawned(item));
  // The room is inactive by now, so this lookup passes true, unlike the ones made while the room
  // is spawned.
  EXPECT_NE(item->transform().parent(), &r->GetComponentInChildren<SpawnPoint>(true)->transform());
  EXPECT_EQ(log.Joined(), "item.despawned item.disable room.despawned room.disable");

  // The room's notices are its own: the item gets one spawn notice, from its own pool.
  log.Clear();
  GameObject* again = rooms.Spawn(room, Vec3(20, 0, 0));
  EXPECT_EQ(again, r);
  EXPECT_EQ(log.Joined(), "room.enable room.spawned item.enable item.spawned");
  EXPECT_EQ(r->GetComponentInChildren<SpawnPoint>()->item, item);  // reused from its pool
}

// Covers three refusals: an object no pool made, an object owned by another pool, and a prefab
// without a build function, for which Spawn returns null. The refused objects must keep their
// state.
TEST_F(PoolTest, ForeignObjectsAreLoggedAndLeftAlone) {
  Log::SetQuiet(true);
  GameObject* loose = GameObject::Create("Loose");
  Pools::Get("A").Despawn(loose);
  EXPECT_TRUE(Log::Contains("not spawned by this pool"));
  EXPECT_TRUE(loose->activeSelf());

  GameObject* fromB = Pools::Get("B").Spawn(Plain("Coin"), Vec3(0));
  Pools::Get("A").Despawn(fromB);
  EXPECT_TRUE(Log::Contains("belongs to pool \"B\""));
  EXPECT_TRUE(Pools::Get("B").IsSpawned(fromB));
  EXPECT_EQ(Pools::Get("A").Spawn(Prefab{"Empty", nullptr}, Vec3(0)), nullptr);
  Log::SetQuiet(false);
}

// The Pool reference stays usable across the load, but `out` and the other instance die with scene
// "One" and must not be touched afterwards.
TEST_F(PoolTest, ASceneChangeDropsTheInstancesAndThePoolStartsAfresh) {
  SceneManager::Register("One", [](Scene&) {});
  SceneManager::Register("Two", [](Scene&) {});
  engine->LoadSceneNow("One");
  Pool& pool = Pools::Get("Rooms");
  GameObject* out = pool.Spawn(Room(), Vec3(0));
  pool.Spawn(Room(), Vec3(0));
  // Leaves a request pending across the scene change. It falls due during the 1.5 seconds run
  // later, when its object no longer exists.
  pool.Despawn(out, 1.0f);
  RunFrames(1);
  engine->LoadSceneNow("Two");
  EXPECT_EQ(pool.spawnedCount(), 0);
  EXPECT_EQ(pool.parkedCount(), 0);
  RunSeconds(1.5);  // the timed despawn of a gone instance is dropped
  GameObject* fresh = pool.Spawn(Room(), Vec3(0));
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeInHierarchy());
  EXPECT_EQ(fresh->scene(), &SceneManager::activeScene());
}

// Three instances are out before one is parked. After the load, only the one parented to an object
// of the old scene is lost, which leaves one out and one parked.
TEST_F(PoolTest, APoolKeptAcrossScenesKeepsItsInstances) {
  SceneManager::Register("One", [](Scene&) {});
  SceneManager::Register("Two", [](Scene&) {});
  engine->LoadSceneNow("One");
  Pool& pool = Pools::Get("PoolAudio");
  GameObject* playing = pool.Spawn(Plain("Source"), Vec3(0));
  GameObject* parked = pool.Spawn(Plain("Source"), Vec3(0));
  // Called after two instances already exist, so the setting has to cover those as well as later
  // ones.
  pool.KeepAcrossScenes();
  pool.Spawn(Plain("Source"), Vec3(0), QuatIdentity(), &GameObject::Create("Room")->transform());
  pool.Despawn(parked);
  engine->LoadSceneNow("Two");
  EXPECT_TRUE(pool.IsSpawned(playing));
  EXPECT_TRUE(playing->activeInHierarchy());
  EXPECT_EQ(pool.spawnedCount(), 1);  // the one under a room of the old scene is gone
  EXPECT_EQ(pool.parkedCount(), 1);
  EXPECT_EQ(pool.Spawn(Plain("Source"), Vec3(0)), parked);
}

// With a limit of 2, the third spawn takes back the instance that has been out longest, so it
// returns the same pointer as the first and the count stays at 2.
TEST_F(PoolTest, ALimitRecyclesTheOldest) {
  Pool& pool = Pools::Get("PoolAudio");
  pool.SetLimit(2);
  GameObject* first = pool.Spawn(Plain("Source"), Vec3(0));
  GameObject* second = pool.Spawn(Plain("Source"), Vec3(0));
  GameObject* third = pool.Spawn(Plain("Source"), Vec3(0));
  EXPECT_EQ(third, first);
  EXPECT_TRUE(pool.IsSpawned(second));
  EXPECT_EQ(pool.spawnedCount(), 2);
}

// Preload builds at once, and a later spawn draws on that stock: three parked become two parked
// and one out.
TEST_F(PoolTest, PreloadedInstancesWaitUnwoken) {
  Pool& pool = Pools::Get("Rooms");
  pool.Preload(Room(), 3);
  EXPECT_EQ(pool.parkedCount(), 3);
  EXPECT_TRUE(log.lines.empty());  // nothing enabled or notified yet
  pool.Spawn(Room(), Vec3(0));
  EXPECT_EQ(pool.parkedCount(), 2);
  EXPECT_EQ(pool.spawnedCount(), 1);
}

// Both pools share one queue that makes a single instance per frame. Frame 1 makes a room, which
// is then spawned; frames 2 and 3 bring the rooms back to two, and only frames 4 and 5 make the
// rocks.
TEST_F(PoolTest, PreloadOverFramesMakesOneInstanceAFrameInTheOrderAsked) {
  SceneManager::Register("One", [](Scene&) {});
  SceneManager::Register("Two", [](Scene&) {});
  engine->LoadSceneNow("One");
  const Prefab room = Room(), rock = Plain("Rock"), kept = Plain("Source");
  Pool& rooms = Pools::Get("Rooms");
  Pool& rocks = Pools::Get("Rocks");
  rooms.PreloadOverFrames(room, 2);
  rocks.PreloadOverFrames(rock, 2);
  EXPECT_EQ(rooms.parkedCount() + rocks.parkedCount(), 0);  // nothing made in the asking frame
  RunFrames(1);
  EXPECT_EQ(rooms.waitingCount("Room"), 1);
  EXPECT_EQ(rocks.waitingCount("Rock"), 0);
  // A spawn in between takes the waiting one; the frames to come make up for it.
  rooms.Spawn(room, Vec3(0));
  RunFrames(1);
  EXPECT_EQ(rooms.waitingCount("Room"), 1);
  EXPECT_EQ(rocks.waitingCount("Rock"), 0);
  RunFrames(1);
  EXPECT_EQ(rooms.waitingCount("Room"), 2);
  RunFrames(2);
  EXPECT_EQ(rocks.waitingCount("Rock"), 2);
  // Extra frames after both requests are met must not build anything more.
  RunFrames(3);
  EXPECT_EQ(rooms.parkedCount(), 2);
  EXPECT_EQ(rocks.parkedCount(), 2);

  // What still waits at a scene change is dropped, except for pools kept across scenes.
  Pool& audio = Pools::Get("PoolAudio");
  audio.KeepAcrossScenes();
  rocks.PreloadOverFrames(rock, 4);
  audio.PreloadOverFrames(kept, 1);
  engine->LoadSceneNow("Two");
  RunFrames(4);
  EXPECT_EQ(rocks.parkedCount(), 0);
  EXPECT_EQ(audio.waitingCount("Source"), 1);
}

}  // namespace
