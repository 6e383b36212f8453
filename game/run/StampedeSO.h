#pragma once
// One kind of stampede spawn: how it fills the lanes and the template it spawns.

#include <string>

#include "engine/core/Prefab.h"

struct StampedeSO {
  enum class StampedeDinoType {
    SoloOneLine = 0,            ///< Alone in the picked lane, maybe a coin beside it.
    SoloOrMultiOneLine = 1,     ///< As SoloOneLine, one chance in four of a second one.
    SoloDoubleLine = 2,         ///< Straddles two lanes.
    MultiOrSoloChengeLine = 3,  ///< Even odds: with a second one, or alone changing lane.
  };
  StampedeDinoType stampedeDinoType = StampedeDinoType::SoloOneLine;
  std::string stampedeRunnerID;  ///< The asset's identifier; nothing reads it.
  const engine::Prefab* runnerToSpawn = nullptr;
};
