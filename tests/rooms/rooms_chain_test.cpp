/*
 * Runs the level generator on rooms 10 units long and checks the chain it keeps in
 * list_createdRooms, oldest room first. The generator's object is switched on, StartGeneration
 * lays six rooms, and StartScroll lets each frame move them towards the destroy point. A room that
 * passes it goes back to the pool and a new one joins at the far end. SetEndRoom makes the next
 * new room the last, after which StopGeneration is set and the chain runs out.
 */
#include "engine/pools/Pools.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "rooms/RoomsFixture.h"

using u_gameplay_level_generation::UGameplayLevelGenerator;

namespace {

class ChainTest : public RoomsTest {
 protected:
  // Rooms start at x = -10 and are recycled at x = -20, so the first one leaves after about ten
  // units of scrolling.
  ChainTest() {
    level.levelID = "qz1_test";
    level.levelStartRooms = {Room("Start")};
    level.levelMidRooms = {Room("MidA"), Room("MidB")};
    level.levelEndRooms = {Room("End")};
    spawnPoint = engine::GameObject::Create("RoomSpawnPoint");
    spawnPoint->transform().SetPosition({-10, 0, 0});
    destroyPoint = engine::GameObject::Create("RoomDestroyPoint");
    destroyPoint->transform().SetPosition({-20, 0, 0});
    auto* go = engine::GameObject::Create("NormalLevelGen");
    // Switching the object on can start the chain by itself, so it stays off until the fields
    // below are filled in.
    go->SetActive(false);
    gen = go->AddComponent<UGameplayLevelGenerator>();
    gen->currentLevelSO = &level;
    gen->levelPool = "PoolTestRooms";
    gen->roomSpawnPoint = spawnPoint;
    gen->roomDestroyPoint = destroyPoint;
    gen->scrollSpeed = 60;  // one unit per frame
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& r : gen->list_createdRooms)
      out.push_back(r->name());
    return out;
  }

  LevelsSO level;
  engine::GameObject* spawnPoint = nullptr;
  engine::GameObject* destroyPoint = nullptr;
  UGameplayLevelGenerator* gen = nullptr;
};

TEST_F(ChainTest, StartBuildsSixRoomsEndToEndBeginningWithTheStartRoom) {
  gen->gameObject().SetActive(true);
  gen->StartGeneration();
  ASSERT_EQ(gen->list_createdRooms.size(), 6u);
  EXPECT_EQ(gen->list_createdRooms[0]->name(), "Start");
  for (size_t i = 0; i < 6; ++i) {
    // Each room starts at the anchor of the one before it: -10, 0, 10, 20, 30, 40.
    EXPECT_FLOAT_EQ(gen->list_createdRooms[i]->transform().position().x, -10.0f + 10.0f * i);
    if (i > 0) {
      EXPECT_NE(gen->list_createdRooms[i]->name(), "Start");
    }
  }
  EXPECT_TRUE(gen->isStartRoomsCreated);
  EXPECT_FALSE(gen->isStartRoom);
}

TEST_F(ChainTest, AutoEnabledChainStartsWhenSwitchedOnAndForgetsAnEndRequest) {
  // With this flag set, switching the object on builds the chain, and StartGeneration isn't
  // called.
  gen->isAutoEnable = true;
  gen->isEndRoom = true;
  gen->gameObject().SetActive(true);
  EXPECT_EQ(gen->list_createdRooms.size(), 6u);
  EXPECT_FALSE(gen->isEndRoom);
  EXPECT_NE(Names().back(), "End");
}

TEST_F(ChainTest, MovesOnlyWhileScrollingAndRecyclesOneRoomPerFrame) {
  gen->gameObject().SetActive(true);
  gen->StartGeneration();
  // Without StartScroll, frames leave the rooms where they are.
  RunFrames(3);
  EXPECT_FLOAT_EQ(gen->list_createdRooms[0]->transform().position().x, -10.0f);

  // Two rooms past the destroy point at once: they go one per frame.
  destroyPoint->transform().SetPosition({5, 0, 0});
  gen->StartScroll();
  RunFrames(1);
  // The recycled room is replaced within the same frame, so the chain and the pool's count both
  // stay at six.
  EXPECT_EQ(gen->list_createdRooms.size(), 6u);
  EXPECT_EQ(engine::Pools::Get("PoolTestRooms").spawnedCount(), 6);
  // The first two rooms move to -11 and -1, both past 5. Only the first is taken, so the one at -1
  // now leads.
  EXPECT_FLOAT_EQ(gen->list_createdRooms[0]->transform().position().x, -1.0f);
  RunFrames(1);
  // The leader moves to -2 and is taken. The next room, at 8, hasn't reached the destroy point
  // yet.
  EXPECT_FLOAT_EQ(gen->list_createdRooms[0]->transform().position().x, 8.0f);
  // The new rooms continue the chain at the last anchor.
  for (size_t i = 1; i < gen->list_createdRooms.size(); ++i)
    EXPECT_FLOAT_EQ(gen->list_createdRooms[i]->transform().position().x,
                    gen->list_createdRooms[i - 1]->transform().position().x + 10.0f);

  gen->StopScroll();
  const float x = gen->list_createdRooms[0]->transform().position().x;
  RunFrames(2);
  EXPECT_FLOAT_EQ(gen->list_createdRooms[0]->transform().position().x, x);
}

TEST_F(ChainTest, EndRoomComesAtTheNextRecycleAndThenTheChainOnlyShrinks) {
  gen->gameObject().SetActive(true);
  gen->StartGeneration();
  gen->StartScroll();
  gen->SetEndRoom();
  // The first recycle comes after about ten frames. The limit of 30 turns a generator that never
  // stops into a failed check instead of an endless loop.
  for (int i = 0; i < 30 && !gen->StopGeneration; ++i)
    RunFrames(1);
  EXPECT_EQ(Names().back(), "End");
  EXPECT_TRUE(gen->StopGeneration);
  // The end room took the place of the recycled one, so the count hasn't dropped yet.
  EXPECT_EQ(gen->list_createdRooms.size(), 6u);
  // Ten frames move the chain by one room length, so one more room leaves, this time without a
  // replacement.
  RunFrames(10);
  EXPECT_EQ(gen->list_createdRooms.size(), 5u);
  EXPECT_EQ(Names().back(), "End");
  // Left running, it empties without harm.
  RunFrames(120);
  EXPECT_TRUE(gen->list_createdRooms.empty());
  EXPECT_EQ(engine::Pools::Get("PoolTestRooms").spawnedCount(), 0);
}

TEST_F(ChainTest, SwitchingOffClearsEveryFlag) {
  gen->gameObject().SetActive(true);
  gen->StartGeneration();
  gen->StartScroll();
  gen->SetEndRoom();
  // Scrolling until StopGeneration is set makes sure that flag has something to clear.
  for (int i = 0; i < 30 && !gen->StopGeneration; ++i)
    RunFrames(1);
  gen->gameObject().SetActive(false);
  EXPECT_FALSE(gen->StopGeneration || gen->isStartRoomsCreated || gen->isStartScroll ||
               gen->isStartRoom || gen->isEndRoom);
}

TEST_F(ChainTest, TenMinutesOfScrollingReusesTheSameRooms) {
  gen->gameObject().SetActive(true);
  gen->StartGeneration();
  gen->StartScroll();
  gen->scrollSpeed = 30;
  // 36000 frames at 60 a second are ten minutes. At half a unit per frame a room is recycled every
  // 20 frames, about 1800 times in all.
  RunFrames(36000);
  // At most seven rooms are out at once (one new before the oldest goes), so no template
  // ever needs more than seven instances.
  EXPECT_LE(engine::Pools::Get("PoolTestRooms").spawnedCount() +
                engine::Pools::Get("PoolTestRooms").parkedCount(),
            1 + 2 * 7);
  EXPECT_EQ(gen->list_createdRooms.size(), 6u);
}

}  // namespace
