#pragma once
// A level asset: the rooms one zone level (or one valley variation) is built from. The assets
// and the room templates they point at are made once by the world template builder and live
// for the whole process.

#include <string>
#include <vector>

#include "engine/core/Prefab.h"

struct LevelsSO {
  std::string levelID;  ///< Zone id ("qz1_valley" ... "qz1_rex"); variations carry their own.
  std::string bgType;   ///< Background type name.
  std::string varType;  ///< Variation tag ("para", "galli", "trike", "brachi" for the valley).
  std::vector<const engine::Prefab*> levelStartRooms;       ///< The chain uses entry 0.
  std::vector<const engine::Prefab*> levelMidRooms;         ///< Any entry, drawn uniformly.
  std::vector<const engine::Prefab*> levelEndRooms;         ///< The chain uses entry 0.
  std::vector<const engine::Prefab*> levelMidSpecialRooms;  ///< Not read.
  std::vector<const LevelsSO*> array_levelVars;             ///< Not read.
};
