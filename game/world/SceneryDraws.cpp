/*
 * One fixed-seed sequence, built on first use, serves every scope.
 */
#include "game/world/SceneryDraws.h"

namespace {
engine::RandomSequence& Sequence() {
  static engine::RandomSequence scenery(0x5cE4e41u);
  return scenery;
}
}  // namespace

SceneryDraws::SceneryDraws() : scope_(Sequence()) {}
