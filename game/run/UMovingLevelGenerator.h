#pragma once
// An older room picker for a runner that moves: each time the runner's holder passes the
// detector, the detector moves on by a room length and one more room template is picked; only
// the last three picks are kept. It picks templates but spawns nothing. Nothing in the game
// uses it.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/run/LevelsSO.h"

namespace u_moving_level_generator {

class UMovingLevelGenerator : public engine::Component {
 public:
  std::array<const LevelsSO*, 5> array_levels{};  ///< The zones, by the catalogue's order.
  engine::Ref<engine::GameObject> playerHolder, spawnPoint, detector;
  int roomsToCreateOnStart = 3;
  int roomsBeforeRecycle = 3;
  float roomLength = 10;
  bool isStartRoom = true;
  bool isEndRoom = false;
  const LevelsSO* auto_currentLevel = nullptr;
  std::vector<const engine::Prefab*> list_pickedRooms;
  /// Fires with the level's background type when the level is chosen.
  engine::Event<const std::string&> onSetBgType;

  void OnEnable() override;
  void OnUpdate() override;
  /// Picks the next room template (start first, end when asked, else a random mid room).
  void PickRoom();
};

}  // namespace u_moving_level_generator
