/*
 * Keeps an endless row of pooled rooms moving past the intro. StartIntroGenerator lays the first
 * rooms and sets the flag that OnUpdate waits for; from then on each frame finds the end of the
 * row, swaps a room that has passed the limit for a new one, and moves them all. The deque holds
 * the rooms in order, so its front is the next to leave and its back is where new ones join.
 */
#include "game/world/UIntroLevelGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/pools/Pools.h"

void UIntroLevelGenerator::OnStart() {
  if (isAutoStart) StartIntroGenerator();
}

void UIntroLevelGenerator::StartIntroGenerator() {
  array_autoRoomsInUse = array_roomsBoss;
  if (array_autoRoomsInUse.empty()) {
    engine::LogWarning("UIntroLevelGenerator: no room templates; the intro shows no rooms");
    return;
  }
  const engine::Vec3 start = spawnPoint ? spawnPoint->transform().position() : engine::Vec3(0);
  for (int i = 0; i < intRoomsToCreate; ++i) {
    // With roomSizeX at 10 and five rooms, they stand at 0, 10, 20, 30 and 40 from the start's x.
    // This spacing serves the first rooms only; later ones join at a point read from the last
    // room.
    auto_spawnPoint = engine::Vec3(start.x + roomSizeX * static_cast<float>(i), 0, 0);
    CreateRoom();
  }
  auto_spawnPoint = start;
  auto_isStartRoomsCreated = true;
}

void UIntroLevelGenerator::CreateRoom() {
  const engine::Prefab& room =
      array_autoRoomsInUse[engine::Random::Range(0, static_cast<int>(array_autoRoomsInUse.size()))];
  auto_createdRoom =
      engine::Pools::Get(levelsPoolRef).Spawn(room, auto_spawnPoint, engine::Quat(1, 0, 0, 0));
  // When the pool gives no room the list stays as it was, so it never holds a null.
  if (!auto_createdRoom) return;
  list_createdRooms.push_back(auto_createdRoom);
  auto_firstRoom = list_createdRooms.front();
  auto_lastRoom = auto_createdRoom;
}

void UIntroLevelGenerator::OnUpdate() {
  if (!auto_isStartRoomsCreated || list_createdRooms.empty()) return;
  engine::GameObject* last = list_createdRooms.back();
  // The first child of a room prefab has to mark its far end, because the next room is placed
  // there. It is read every frame since the row moves.
  if (last->transform().childCount() > 0)
    auto_spawnPoint = last->transform().GetChild(0)->position();
  engine::GameObject* first = list_createdRooms.front();
  const float limit = destroyPoint ? destroyPoint->transform().position().x : -40.0f;
  // At most one room is swapped per frame. The new one is spawned before the old is returned, and
  // before the scroll step below, so it joins at the end point just read and then moves with the
  // rest.
  if (first->transform().position().x < limit) {
    CreateRoom();
    engine::Pools::Get(levelsPoolRef).Despawn(first);
    list_createdRooms.pop_front();
    auto_firstRoom = list_createdRooms.empty() ? nullptr : list_createdRooms.front();
  }
  // Dividing by 3.6 turns km/h into units per second, so 9 km/h is 2.5 units per second, scaled by
  // the frame time.
  const float step = -(introScrollSpeedKmh / 3.6f) * engine::Time::deltaTime();
  for (engine::GameObject* room : list_createdRooms) {
    engine::Transform& t = room->transform();
    t.SetPosition(t.position() + t.right() * step);
  }
}
