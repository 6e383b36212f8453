#pragma once
// The spawn tables of the normal levels: one obstacle set per zone (and valley variation) and
// one difficulty row per normal difficulty level.

#include <vector>

#include "engine/core/Prefab.h"

/// The templates a zone's spawn points draw from.
struct ObstaclesStruct {
  std::vector<const engine::Prefab*> array_normalObstacles;
  std::vector<const engine::Prefab*> array_dinoObstacles;
  std::vector<const engine::Prefab*> array_ambarsObstacles;
};

/// One normal difficulty level.
struct NormalDificultyStruct {
  float normalSpeed = 9;  ///< Scroll speed of the normal room chain, units per second.
};
