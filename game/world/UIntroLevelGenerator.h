#pragma once
// The intro's rooms: a chain taken from a pool that scrolls toward negative x at
// introScrollSpeedKmh; the first room, once past the destroy point, goes back to the pool and a
// new one joins at the last room's end.

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Pool;
}  // namespace engine

class UIntroLevelGenerator : public engine::Component {
 public:
  std::vector<engine::Prefab> array_roomsBoss;
  std::vector<engine::Prefab> array_autoRoomsInUse;
  bool isAutoStart = true;
  engine::Ref<engine::GameObject> spawnPoint, destroyPoint;
  int intRoomsToCreate = 5;
  float introScrollSpeedKmh = 9;
  float roomSizeX = 10;
  engine::Vec3 auto_spawnPoint{0};
  engine::GameObject* auto_createdRoom = nullptr;
  std::deque<engine::GameObject*> list_createdRooms;  ///< Front first.
  engine::GameObject* auto_firstRoom = nullptr;
  engine::GameObject* auto_lastRoom = nullptr;
  bool auto_isStartRoomsCreated = false;
  std::string levelsPoolRef = "PoolIntroRooms";

  void OnStart() override;
  void OnUpdate() override;
  void StartIntroGenerator();
  void CreateRoom();
};
