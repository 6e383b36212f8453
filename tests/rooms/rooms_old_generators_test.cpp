// The two older room generators the game carries.
#include "game/run/UMovingLevelGenerator.h"
#include "game/run/UStampedeLevelGenerator.h"
#include "rooms/RoomsFixture.h"

namespace {

// A room whose anchor is its first child's first child, 10 units on.
engine::Prefab OldRoom(const std::string& name) {
  // The prefab is a name and a function that builds the children under a given root. Holder stays
  // at the root's origin, so the anchor's 10 units become the room spacing.
  return {name, [](engine::GameObject& root) {
            auto* holder = engine::GameObject::Create("Holder", &root.transform());
            engine::GameObject::Create("Anchor", &holder->transform())
                ->transform()
                .SetLocalPosition({10, 0, 0});
          }};
}

TEST_F(RoomsTest, StampedeGeneratorLaysRoomsTenApartAndCarriesOnAfterTheEnd) {
  engine::Prefab start = OldRoom("S"), mid = OldRoom("M"), end = OldRoom("E");
  LevelsSO level;
  level.bgType = "plain";
  level.levelStartRooms = {&start};
  level.levelMidRooms = {&mid};
  level.levelEndRooms = {&end};
  auto* go = engine::GameObject::Create("StampedeGen");
  // Kept inactive while the fields are filled in, so that the generator's start-up, run by
  // switching it on, finds its level and points in place.
  go->SetActive(false);
  auto* gen = go->AddComponent<u_stampede_level_generator::UStampedeLevelGenerator>();
  gen->levelSO = &level;
  gen->spawnPoint = engine::GameObject::Create("Spawn");
  gen->spawnPoint->transform().SetPosition({-10, 0, 0});
  gen->destroyPoint = engine::GameObject::Create("Destroy");
  gen->destroyPoint->transform().SetPosition({-12, 0, 0});
  std::string bg;
  gen->onSetBgType.AddListener([&](const std::string& t) { bg = t; });
  // A nonzero value, so that the later check for 0 shows that switching on resets the speed.
  gen->scrollSpeed = 5;
  go->SetActive(true);
  EXPECT_EQ(bg, "plain");
  EXPECT_FLOAT_EQ(gen->scrollSpeed, 0);
  ASSERT_EQ(gen->list_createdRooms.size(), 4u);
  for (int i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(gen->list_createdRooms[i]->transform().position().x, -10.0f + 10 * i);
  EXPECT_EQ(gen->list_createdRooms[0]->name(), "S");

  gen->StartStampedeScroll();
  EXPECT_FLOAT_EQ(gen->scrollSpeed, 8);
  gen->SetStampedeEndRoom();
  // At 8 units a second, 0.5 s moves the rooms 4 units. The start room goes from -10 to -14 and is
  // replaced; the next one, from 0, is only at -4. One replacement means the requested end room is
  // last.
  RunSeconds(0.5);  // the start room passes -12 after 2 units
  ASSERT_EQ(gen->list_createdRooms.size(), 4u);
  EXPECT_EQ(gen->list_createdRooms.back()->name(), "E");
  // After 2 s the rooms have moved 16 units, so the second room has passed -12 as well, while the
  // third, from 10, has not. The single new room is a middle one: the end room is used once per
  // request.
  RunSeconds(1.5);
  EXPECT_EQ(gen->list_createdRooms.size(), 4u);
  EXPECT_EQ(gen->list_createdRooms.back()->name(), "M");
  gen->StopStampedeScroll();
  EXPECT_FLOAT_EQ(gen->scrollSpeed, 0);
}

TEST_F(RoomsTest, MovingGeneratorPicksARoomEachTimeTheRunnerPassesItsDetector) {
  LevelsSO valley = *Level("qz1_valley");
  LevelsSO dilo = *Level("qz1_dilo");
  prefs->SetOwnedZone("qz1_dilo", true);
  prefs->SetZonePlayWith("qz1_dilo");
  auto* go = engine::GameObject::Create("MovingGen");
  go->SetActive(false);
  auto* gen = go->AddComponent<u_moving_level_generator::UMovingLevelGenerator>();
  // Only zones 0 and 2 have a level here; the null slots keep the zone numbering intact.
  gen->array_levels = {&valley, nullptr, &dilo, nullptr, nullptr};
  gen->playerHolder = engine::GameObject::Create("Holder");
  gen->spawnPoint = engine::GameObject::Create("Spawn");
  gen->detector = engine::GameObject::Create("Detector");
  gen->roomsToCreateOnStart = 2;
  go->SetActive(true);
  EXPECT_EQ(gen->auto_currentLevel, &dilo);
  EXPECT_FLOAT_EQ(gen->detector->transform().position().x, 10);
  ASSERT_EQ(gen->list_pickedRooms.size(), 2u);
  EXPECT_EQ(gen->list_pickedRooms[0], dilo.levelStartRooms[0]);
  for (int step = 1; step <= 3; ++step) {
    // The runner is put half a unit past the detector each time: 10.5, 20.5 and 30.5 against 10,
    // 20 and 30. The detector then moves on by one room length.
    gen->playerHolder->transform().SetPosition({10.5f + 10 * (step - 1), 0, 0});
    RunFrames(1);
    EXPECT_FLOAT_EQ(gen->detector->transform().position().x, 10.0f + 10 * step);
  }
  EXPECT_EQ(gen->list_pickedRooms.size(), 3u);  // five picked, the oldest two dropped
  EXPECT_EQ(gen->list_pickedRooms[0], dilo.levelMidRooms[0]);

  gm->gameplayMode = GameplayMode::ForceNormal;
  gm->normalLevelToForce = 0;
  // The level is chosen when the generator is switched on, so the forced zone takes effect after
  // this off and on, overriding the stored dilo zone.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(gen->auto_currentLevel, &valley);
}

}  // namespace
