#include "game/run/MyCoinRandomActivator.h"

#include "engine/core/Random.h"

namespace {
constexpr float kLaneOffset = 1.3f;  // local X of the side lanes for the obstacle mover
}

void MyCoinRandomActivator::OnEnable() {
  for (auto& pack : array_coinsPacks)
    if (pack) pack->SetActive(false);
  if (engine::Random::Range(0, 2) != 0 || array_coinsPacks.empty()) return;
  auto_randomIndex = engine::Random::Range(0, static_cast<int>(array_coinsPacks.size()));
  if (array_coinsPacks[auto_randomIndex]) array_coinsPacks[auto_randomIndex]->SetActive(true);
}
