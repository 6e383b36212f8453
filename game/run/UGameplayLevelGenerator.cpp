/*
 * Builds and moves a queue of pooled rooms whose front is the oldest. StartGeneration lays the
 * first rooms end to end, and OnUpdate then waits for isStartScroll, adds a room at the back when
 * the front one passes the limit, and shifts the queue. The start, end and stop flags tell
 * CreateRoom and OnUpdate what comes next.
 */
#include "game/run/UGameplayLevelGenerator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/pools/Pools.h"

namespace u_gameplay_level_generation {

void UGameplayLevelGenerator::OnEnable() {
  isEndRoom = false;
  if (isAutoEnable) StartGeneration();
}

// Clears the flags so that the next switch-on does not inherit a finished or moving chain; the
// list is emptied in StartGeneration.
void UGameplayLevelGenerator::OnDisable() {
  StopGeneration = false;
  isStartRoomsCreated = false;
  isStartScroll = false;
  isStartRoom = false;
  isEndRoom = false;
}

void UGameplayLevelGenerator::StartGeneration() {
  StopGeneration = false;
  list_createdRooms.clear();
  isStartRoom = true;
  isStartRoomsCreated = false;
  if (currentLevelSO) onSetBgType.Invoke(currentLevelSO->bgType);
  auto_spawnPoint = roomSpawnPoint ? roomSpawnPoint->transform().position() : engine::Vec3(0);
  for (int i = 0; i < roomsToCreateOnStart; ++i)
    CreateRoom();
  isStartRoomsCreated = true;
}

void UGameplayLevelGenerator::CreateRoom() {
  if (!currentLevelSO) {
    engine::LogError("{}: no level asset to build rooms from", gameObject().name());
    return;
  }
  const LevelsSO& level = *currentLevelSO;
  const engine::Prefab* room = nullptr;
  if (isStartRoom) {
    isStartRoom = false;
    if (!level.levelStartRooms.empty()) room = level.levelStartRooms[0];
  } else if (isEndRoom) {
    isEndRoom = false;
    // Set before the spawn, so the end room's own spawn points stay empty.
    StopGeneration = true;
    if (!level.levelEndRooms.empty()) room = level.levelEndRooms[0];
  } else if (!level.levelMidRooms.empty()) {
    const int n = static_cast<int>(level.levelMidRooms.size());
    room = level.levelMidRooms[engine::Random::Range(0, n)];
  }
  auto_currentRoomToSpawn = room;
  if (!room) {
    engine::LogError("Level '{}' lacks the room the chain asked for", level.levelID);
    return;
  }
  engine::GameObject* made = engine::Pools::Get(levelPool).Spawn(*room, auto_spawnPoint);
  if (!made) return;
  list_createdRooms.emplace_back(made);
  // While the first rooms are laid nothing moves, so the anchor can be stored for the next one;
  // later OnUpdate reads it afresh from the last room.
  if (!isStartRoomsCreated) auto_spawnPoint = AnchorOf(*made);
}

engine::Vec3 UGameplayLevelGenerator::AnchorOf(engine::GameObject& room) {
  engine::Transform* anchor =
      room.transform().childCount() > 0 ? room.transform().GetChild(0) : nullptr;
  return anchor ? anchor->position() : room.transform().position();
}

void UGameplayLevelGenerator::DropDeadRooms() {
  // A scene unload or a despawn from outside can take rooms away under the chain.
  std::erase_if(list_createdRooms, [](const engine::Ref<engine::GameObject>& r) {
    return !r || !r->activeInHierarchy();
  });
}

void UGameplayLevelGenerator::OnUpdate() {
  if (!isStartRoomsCreated || !isStartScroll) return;
  // Must come first, as front and back are dereferenced below.
  DropDeadRooms();
  if (list_createdRooms.empty()) return;
  auto_firstRoom = list_createdRooms.front();
  auto_lastRoom = list_createdRooms.back();
  auto_spawnPoint = AnchorOf(*auto_lastRoom);

  const float destroyX = roomDestroyPoint ? roomDestroyPoint->transform().position().x : -30.0f;
  if (auto_firstRoom->transform().position().x < destroyX) {
    // The new room is placed before the oldest leaves and before the shift, so it moves with the
    // others this frame and no gap opens.
    if (!StopGeneration) CreateRoom();
    engine::GameObject* oldest = auto_firstRoom.get();
    list_createdRooms.erase(list_createdRooms.begin());
    engine::Pools::Get(levelPool).Despawn(oldest);
  }

  // At speed 9 and a frame of 0.02 s the step is -0.18.
  const float step = -scrollSpeed * engine::Time::deltaTime();
  for (auto& room : list_createdRooms)
    if (room) room->transform().Translate(engine::Vec3(step, 0, 0), /*local=*/true);
}

}  // namespace u_gameplay_level_generation
