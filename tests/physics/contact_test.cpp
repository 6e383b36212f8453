// Trigger and collision callbacks: who hears them, when, and when nothing more fires.

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/pools/Pools.h"

using namespace engine;
using namespace physics_test;
using testing_support::EngineTest;

namespace {

/// Slides its object along -X at a fixed speed every frame (a room of the room chain).
struct Scroller : Component {
  float speed = 7;
  void OnUpdate() override { transform().Translate(Vec3(-speed * Time::deltaTime(), 0, 0)); }
};

}  // namespace

class ContactTest : public EngineTest {
 protected:
  // The runner: a dynamic sphere held in place on X, without gravity, as the game holds it.
  Rigidbody* MakeRunner() {
    Rigidbody* rb = MakeBall("Runner", Vec3(-5, 1, 0));
    rb->SetUseGravity(false);
    rb->gameObject().SetTag("Player");
    rb->gameObject().AddComponent<ContactLog>()->lines = &lines;
    return rb;
  }
  // A room with a trigger volume, moved only by its transform.
  GameObject* MakeRoom(float x) {
    GameObject* room = MakeBox("Room", Vec3(x, 1, 0), Vec3(2, 2, 4), 0, true);
    room->AddComponent<ContactLog>()->lines = &lines;
    room->AddComponent<Scroller>();
    return room;
  }
  int Count(const std::string& line) const {
    return int(std::count(lines.begin(), lines.end(), line));
  }
  std::vector<std::string> lines;
};

TEST_F(ContactTest, ARoomMovedByItsTransformEntersOncePerEntryAndExits) {
  MakeRunner();
  GameObject* room = MakeRoom(5);
  RunSeconds(3);  // 21 m at 7 m/s: the room passes the runner completely
  EXPECT_EQ(Count("Runner enter Room"), 1);
  EXPECT_EQ(Count("Room enter Runner"), 1);
  EXPECT_EQ(Count("Runner exit Room"), 1);
  EXPECT_EQ(Count("Room exit Runner"), 1);
  // Overlap lasts (2 m + 1 m) / 7 m/s, about 21 fixed steps; stay fires in each of them.
  EXPECT_GT(Count("Runner stay Room"), 15);
  auto enter = std::find(lines.begin(), lines.end(), "Runner enter Room");
  auto exit = std::find(lines.begin(), lines.end(), "Runner exit Room");
  EXPECT_LT(enter, exit);

  // A second pass is a second entry.
  room->transform().SetPosition(Vec3(5, 1, 0));
  RunSeconds(3);
  EXPECT_EQ(Count("Runner enter Room"), 2);
  EXPECT_EQ(Count("Runner exit Room"), 2);
}

TEST_F(ContactTest, ASwitchedOffOrDestroyedTriggerFiresNothingMore) {
  Rigidbody* runner = MakeRunner();
  GameObject* room = MakeRoom(-4.5f);
  room->GetComponent<Scroller>()->speed = 1;
  RunFrames(10);
  ASSERT_EQ(Count("Runner enter Room"), 1);

  // The pool takes it back (switched off) while the runner is inside: no exit, no stay.
  room->SetActive(false);
  lines.clear();
  RunSeconds(1);
  EXPECT_TRUE(lines.empty());

  // Spawned again far away: no contact; brought back onto the runner: a fresh entry.
  room->transform().SetPosition(Vec3(30, 1, 0));
  room->SetActive(true);
  RunFrames(5);
  EXPECT_TRUE(lines.empty());
  room->transform().SetPosition(runner->transform().position());
  RunFrames(3);
  EXPECT_EQ(Count("Runner enter Room"), 1);

  Destroy(room);
  RunFrames(1);
  lines.clear();
  RunSeconds(1);
  EXPECT_TRUE(lines.empty());
}

TEST_F(ContactTest, AContactThatSwitchesItsTriggerOffReachesBothSidesOnce) {
  // A coin: on contact it switches itself off (its collider first).
  struct Coin : Component {
    int taken = 0;
    void OnTriggerEnter(Collider&) override {
      ++taken;
      gameObject().SetActive(false);
    }
  };
  MakeRunner();
  GameObject* coin = MakeBox("Coin", Vec3(-5, 1, 0), Vec3(0.5f, 0.5f, 0.5f), 0, true);
  auto* c = coin->AddComponent<Coin>();
  RunSeconds(1);
  EXPECT_EQ(c->taken, 1);
  EXPECT_EQ(Count("Runner enter Coin"), 1);
  EXPECT_EQ(Count("Runner stay Coin"), 0);
  EXPECT_EQ(Count("Runner exit Coin"), 0);
}

TEST_F(ContactTest, TriggersOnABodysChildReportToTheBodysObjectToo) {
  Rigidbody* runner = MakeRunner();
  GameObject* hurt = MakeBox("HurtBox", Vec3(-5, 1, 0), Vec3(1, 2, 1), 0, true);
  hurt->transform().SetParent(&runner->transform());
  GameObject* obstacle = MakeBox("Obstacle", Vec3(-5, 1, 3), Vec3(1, 1, 1), 0, true);
  obstacle->AddComponent<ContactLog>()->lines = &lines;
  RunFrames(2);
  EXPECT_TRUE(lines.empty());
  // The runner moves sideways into the obstacle (its transform is set, as lanes are).
  runner->transform().SetPosition(Vec3(-5, 1, 2.5f));
  RunFrames(3);
  // The sphere (a solid part of the body) and the hurt box each touch the obstacle.
  EXPECT_EQ(Count("Obstacle enter Runner"), 1);
  EXPECT_EQ(Count("Obstacle enter HurtBox"), 1);
  EXPECT_EQ(Count("Runner enter Obstacle"), 2);  // once for each of its colliders
}

TEST_F(ContactTest, OnlyLiveComponentsThatOverrideAHookHearIt) {
  struct Counter : Component {
    int n = 0;
    void OnTriggerEnter(Collider&) override { ++n; }
  };
  Rigidbody* runner = MakeRunner();
  auto* on = runner->gameObject().AddComponent<Counter>();
  auto* off = runner->gameObject().AddComponent<Counter>();
  off->SetEnabled(false);
  MakeBox("Gate", Vec3(-5, 1, 0), Vec3(1, 1, 1), 0, true);
  RunFrames(3);
  EXPECT_EQ(on->n, 1);
  EXPECT_EQ(off->n, 0);
}

TEST_F(ContactTest, TwoCollidersWithoutABodyNeverMeet) {
  GameObject* a = MakeBox("A", Vec3(0, 0, 0), Vec3(1, 1, 1), 0, true);
  a->AddComponent<ContactLog>()->lines = &lines;
  GameObject* b = MakeBox("B", Vec3(0.2f, 0, 0), Vec3(1, 1, 1), 0, false);
  b->AddComponent<ContactLog>()->lines = &lines;
  RunFrames(5);
  EXPECT_TRUE(lines.empty());
  // A kinematic body is enough.
  b->AddComponent<Rigidbody>()->SetKinematic(true);
  RunFrames(2);
  EXPECT_EQ(Count("A enter B"), 1);
}

TEST_F(ContactTest, CollisionEnterFiresOnceOnBothSidesWithTheContact) {
  GameObject* ground = MakeGround(6);
  ground->AddComponent<ContactLog>()->lines = &lines;
  Rigidbody* ball = MakeBall("Ball", Vec3(0, 3, 0));
  auto* log = ball->gameObject().AddComponent<ContactLog>();
  log->lines = &lines;
  RunSeconds(4);  // lands, settles, goes to sleep
  EXPECT_EQ(Count("Ball hit Ground"), 1);
  EXPECT_EQ(Count("Ground hit Ball"), 1);
  ASSERT_EQ(log->collisions.size(), 1u);
  const Collision& hit = log->collisions[0];
  EXPECT_EQ(hit.gameObject, ground);
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_FALSE(hit.contacts.empty());
  // The normal points from the ground toward the ball.
  EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3f);
  EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.1f);  // a fast ball sinks in a little
  EXPECT_EQ(hit.contacts[0].thisCollider, ball->GetComponent<Collider>());
}

TEST_F(ContactTest, TheLayerMatrixDecidesWhoMeets) {
  Physics::IgnoreLayerCollision(3, 6);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(6, 3));
  MakeGround(6);
  Rigidbody* ghost = MakeBall("Ghost", Vec3(0, 2, 0), 1, 3);
  Rigidbody* ball = MakeBall("Ball", Vec3(3, 2, 0), 1, 0);
  GameObject* gate = MakeBox("Gate", Vec3(0, -3, 0), Vec3(4, 1, 4), 6, true);
  gate->AddComponent<ContactLog>()->lines = &lines;
  RunSeconds(2);
  EXPECT_LT(ghost->transform().position().y, -3);  // through the ground and the gate
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
  EXPECT_TRUE(lines.empty());

  // Restored at run time: the next ball on layer 3 lands.
  Physics::IgnoreLayerCollision(3, 6, false);
  Rigidbody* late = MakeBall("Late", Vec3(-3, 2, 0), 1, 3);
  RunSeconds(2);
  EXPECT_NEAR(late->transform().position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, APooledRoomFiresNothingOnceDespawnedAndEntersAgainWhenReused) {
  std::vector<std::string>* log = &lines;
  Prefab roomTemplate{"PooledRoom", [log](GameObject& root) {
                        GameObject* volume = GameObject::Create("Changer", &root.transform());
                        volume->transform().SetLocalPosition(Vec3(0, 1, 0));
                        auto* box = volume->AddComponent<BoxCollider>();
                        box->SetSize(Vec3(2, 2, 4));
                        box->SetTrigger(true);
                        volume->AddComponent<ContactLog>()->lines = log;
                      }};
  MakeRunner();
  Pool& pool = Pools::Get("PoolRooms");
  GameObject* room = pool.Spawn(roomTemplate, Vec3(-5, 0, 0));
  RunFrames(3);
  EXPECT_EQ(Count("Changer enter Runner"), 1);
  EXPECT_EQ(Count("Runner enter Changer"), 1);

  pool.Despawn(room);
  const int before = int(lines.size());
  RunSeconds(1);
  EXPECT_EQ(int(lines.size()), before);  // no exit, no stay

  // Reused far away: nothing; reused on the runner: one fresh entry, at the new pose.
  GameObject* again = pool.Spawn(roomTemplate, Vec3(40, 0, 0));
  EXPECT_EQ(again, room);
  RunFrames(3);
  EXPECT_EQ(int(lines.size()), before);
  pool.Despawn(again);
  pool.Spawn(roomTemplate, Vec3(-5, 0, 1));
  RunFrames(3);
  EXPECT_EQ(Count("Changer enter Runner"), 2);
}
