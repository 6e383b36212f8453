#pragma once
// The scenery's own random sequence. While a SceneryDraws lives, engine::Random draws from the
// scenery's sequence instead of the run's, so what the scenery shows (idles, glances, flocks,
// sparks, the variant of a prop) never shifts the draws of a seeded run. Nested ones share the
// outer one's sequence.

#include "engine/core/Random.h"

class SceneryDraws {
 public:
  SceneryDraws();

 private:
  engine::RandomSequence::Scope scope_;
};
