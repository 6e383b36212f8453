/*
 * Lays a row of pooled rooms when enabled and then slides them toward -X, swapping the oldest for
 * a new one at the far end. list_createdRooms is kept oldest first: its front is tested against
 * the destroy point and its back gives the place of the next room. Enabling sets the speed to 0,
 * so the rooms stand still until a speed is set, as StartStampedeScroll does.
 */
#include "game/run/UStampedeLevelGenerator.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/pools/Pools.h"

namespace u_stampede_level_generator {

void UStampedeLevelGenerator::OnEnable() {
  list_createdRooms.clear();
  scrollSpeed = 0;
  if (!levelSO) return;
  onSetBgType.Invoke(levelSO->bgType);
  const float x0 = spawnPoint ? spawnPoint->transform().position().x : 0.0f;
  // With x0 at 0 and roomLength 10, four rooms start at X 0, 10, 20 and 30.
  for (int i = 0; i < roomsToCreateOnStart; ++i) {
    const engine::Prefab* room =
        i == 0 && !levelSO->levelStartRooms.empty() ? levelSO->levelStartRooms[0] : NextRoom();
    CreateRoom(room, {x0 + roomLength * i, 0, 0});
  }
}

const engine::Prefab* UStampedeLevelGenerator::NextRoom() {
  if (isEndRoom) {
    // Cleared on use, so one request gives one end room and later calls draw middle rooms again.
    isEndRoom = false;
    if (!levelSO->levelEndRooms.empty()) return levelSO->levelEndRooms[0];
  }
  const auto& mids = levelSO->levelMidRooms;
  return mids.empty() ? nullptr : mids[engine::Random::Range(0, static_cast<int>(mids.size()))];
}

void UStampedeLevelGenerator::CreateRoom(const engine::Prefab* room, const engine::Vec3& at) {
  if (!room) return;
  if (engine::GameObject* made = engine::Pools::Get(levelPool).Spawn(*room, at))
    list_createdRooms.emplace_back(made);
}

void UStampedeLevelGenerator::OnUpdate() {
  // Rooms destroyed or switched off elsewhere leave the list first, so front and back below are
  // live rooms.
  std::erase_if(list_createdRooms, [](const auto& r) { return !r || !r->activeInHierarchy(); });
  if (list_createdRooms.empty() || !levelSO) return;
  engine::GameObject& first = *list_createdRooms.front();
  const float destroyX = destroyPoint ? destroyPoint->transform().position().x : -30.0f;
  if (first.transform().position().x < destroyX) {
    // The next room goes at the newest room's anchor: its first child's first child.
    engine::Transform& last = list_createdRooms.back()->transform();
    engine::Transform* anchor = last.childCount() > 0 && last.GetChild(0)->childCount() > 0
                                    ? last.GetChild(0)->GetChild(0)
                                    : nullptr;
    const engine::Vec3 at =
        anchor ? anchor->position() : last.position() + engine::Vec3(roomLength, 0, 0);
    CreateRoom(NextRoom(), at);
    // Kept as a plain pointer because erasing the list entry drops the reference that the despawn
    // still needs.
    engine::GameObject* oldest = list_createdRooms.front().get();
    list_createdRooms.erase(list_createdRooms.begin());
    engine::Pools::Get(levelPool).Despawn(oldest);
  }
  const float step = -scrollSpeed * engine::Time::deltaTime();
  for (auto& room : list_createdRooms)
    if (room) room->transform().Translate(engine::Vec3(step, 0, 0), /*local=*/true);
}

}  // namespace u_stampede_level_generator
