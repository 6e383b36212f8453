/*
 * Chooses a zone when enabled, then keeps a short sliding list of room templates picked from it.
 * OnEnable resets the markers and makes the first picks; after that OnUpdate picks again each time
 * the holder passes the detector.
 */
#include "game/run/UMovingLevelGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"

namespace u_moving_level_generator {

void UMovingLevelGenerator::OnEnable() {
  if (spawnPoint) spawnPoint->transform().SetPosition({-10, 0, 0});
  if (detector) detector->transform().SetPosition({10, 0, 0});
  list_pickedRooms.clear();
  isStartRoom = true;

  const GameManager* gm = GameManager::instance.get();
  const MyObscuredPrefs* prefs = gm ? gm->obscuredPrefsRef.get() : nullptr;
  const std::string stored = prefs ? prefs->CheckZonePlayWith() : std::string();
  auto_currentLevel = nullptr;
  // The last match wins. A stored zone that isn't owned is refused unless it is the first entry,
  // which needs no ownership.
  for (const LevelsSO* level : array_levels)
    if (level && level->levelID == stored &&
        (!prefs || prefs->CheckOwnedZone(stored) || level == array_levels[0]))
      auto_currentLevel = level;
  if (gm && gm->gameplayMode == GameplayMode::ForceNormal) {
    const int i = gm->normalLevelToForce;
    if (i >= 0 && i < static_cast<int>(array_levels.size())) auto_currentLevel = array_levels[i];
  }
  // Covers both no match and a forced index whose entry is null.
  if (!auto_currentLevel) auto_currentLevel = array_levels[0];
  if (!auto_currentLevel) {
    engine::LogError("{}: no level to pick rooms from", gameObject().name());
    return;
  }
  onSetBgType.Invoke(auto_currentLevel->bgType);
  for (int i = 0; i < roomsToCreateOnStart; ++i)
    PickRoom();
}

void UMovingLevelGenerator::PickRoom() {
  if (!auto_currentLevel) return;
  const LevelsSO& l = *auto_currentLevel;
  const engine::Prefab* room = nullptr;
  // A flag is cleared even if its room list is empty, so that call picks nothing and the next one
  // moves on. The start flag is tested first, so an end request waits for a later pick.
  if (isStartRoom) {
    isStartRoom = false;
    if (!l.levelStartRooms.empty()) room = l.levelStartRooms[0];
  } else if (isEndRoom) {
    isEndRoom = false;
    if (!l.levelEndRooms.empty()) room = l.levelEndRooms[0];
  } else if (!l.levelMidRooms.empty()) {
    room = l.levelMidRooms[engine::Random::Range(0, static_cast<int>(l.levelMidRooms.size()))];
  }
  if (!room) return;
  list_pickedRooms.push_back(room);
  while (static_cast<int>(list_pickedRooms.size()) > roomsBeforeRecycle)
    list_pickedRooms.erase(list_pickedRooms.begin());
}

void UMovingLevelGenerator::OnUpdate() {
  if (!playerHolder || !detector) return;
  engine::Transform& d = detector->transform();
  // At most one step per frame: passing x = 10 moves the detector to 20 when roomLength is 10.
  if (playerHolder->transform().position().x > d.position().x) {
    d.SetPosition(d.position() + engine::Vec3(roomLength, 0, 0));
    PickRoom();
  }
}

}  // namespace u_moving_level_generator
