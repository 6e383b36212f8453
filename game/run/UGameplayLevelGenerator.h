#pragma once
// The room chain of one level type. The runner stays put on X and the world comes to it: the
// chain spawns pooled rooms one after another (each room's first child is the anchor where the
// next one begins), moves them toward -X at its scroll speed, recycles the oldest once it
// passes the destroy point, and after the end room has been asked for adds no more rooms.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/run/LevelsSO.h"

namespace u_gameplay_level_generation {

class UGameplayLevelGenerator : public engine::Component {
 public:
  // ---- Scene values -----------------------------------------------------------------------
  bool isAutoEnable = false;                  ///< Starts the chain when switched on.
  const LevelsSO* currentLevelSO = nullptr;   ///< The level whose rooms are used.
  std::string levelPool = "PoolNormalRooms";  ///< The named pool rooms come from.
  int roomsToCreateOnStart = 6;
  engine::Ref<engine::GameObject> roomSpawnPoint;    ///< Where the first room goes.
  engine::Ref<engine::GameObject> roomDestroyPoint;  ///< Rooms whose X passes its X recycle.
  float scrollSpeed = 9;                             ///< Units per game second toward -X.

  // ---- State ------------------------------------------------------------------------------
  bool isStartRoomsCreated = false;
  bool isStartScroll = false;   ///< Moving; set and cleared by the run director.
  bool isStartRoom = false;     ///< The next room is the start room.
  bool isEndRoom = false;       ///< The next room is the end room.
  bool StopGeneration = false;  ///< No further rooms.
  engine::Vec3 auto_spawnPoint{0};
  std::vector<engine::Ref<engine::GameObject>> list_createdRooms;  ///< First = oldest.
  const engine::Prefab* auto_currentRoomToSpawn = nullptr;
  engine::Ref<engine::GameObject> auto_firstRoom;
  engine::Ref<engine::GameObject> auto_lastRoom;

  // ---- Operations -------------------------------------------------------------------------
  /// Empties the list and builds the first roomsToCreateOnStart rooms from the spawn point.
  void StartGeneration();
  /// Spawns the next room (start, end or a random mid room) at auto_spawnPoint.
  void CreateRoom();
  /// Asks for the end room at the next recycle.
  void SetEndRoom() { isEndRoom = true; }
  void StartScroll() { isStartScroll = true; }
  void StopScroll() { isStartScroll = false; }
  /// Fires with the level's background type when the chain is prepared (the backdrop's type).
  engine::Event<const std::string&> onSetBgType;

  // ---- Hooks ------------------------------------------------------------------------------
  void OnEnable() override;
  void OnDisable() override;
  /// Recycles at most one room and moves the chain; game clock.
  void OnUpdate() override;

 private:
  static engine::Vec3 AnchorOf(engine::GameObject& room);
  void DropDeadRooms();
};

}  // namespace u_gameplay_level_generation
