#pragma once
// An older room chain for the stampede: rooms 10 units apart from the spawn point, moved at a
// speed that StartStampedeScroll and StopStampedeScroll set, recycled at the destroy point; it
// carries on after the end room. Nothing in the game uses it.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/run/LevelsSO.h"

namespace u_stampede_level_generator {

class UStampedeLevelGenerator : public engine::Component {
 public:
  const LevelsSO* levelSO = nullptr;
  std::string levelPool = "PoolStampedeRooms";
  int roomsToCreateOnStart = 4;
  float roomLength = 10;
  float scrollSpeed = 9;
  engine::Ref<engine::GameObject> spawnPoint, destroyPoint;
  bool isEndRoom = false;
  std::vector<engine::Ref<engine::GameObject>> list_createdRooms;
  /// Fires with the level's background type on switch-on (the backdrop's SetBgType).
  engine::Event<const std::string&> onSetBgType;

  void OnEnable() override;
  void OnUpdate() override;
  void StartStampedeScroll() { scrollSpeed = 8; }
  void StopStampedeScroll() { scrollSpeed = 0; }
  void SetStampedeEndRoom() { isEndRoom = true; }

 private:
  void CreateRoom(const engine::Prefab* room, const engine::Vec3& at);
  const engine::Prefab* NextRoom();
};

}  // namespace u_stampede_level_generator
