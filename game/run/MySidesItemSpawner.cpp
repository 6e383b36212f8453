/*
 * Coins are hidden on each enable, then shown at once, on an even draw, or not until SetItems is
 * called, depending on the two flags.
 */
#include "game/run/MySidesItemSpawner.h"

#include "engine/core/Random.h"

namespace {
constexpr float kLaneOffset = 1.3f;  // local X of the side lanes for the obstacle mover
}

void MySidesItemSpawner::OnEnable() {
  if (coinsGo) coinsGo->SetActive(false);
  if (!isSpawnOnEnable) return;
  if (isRandom && engine::Random::Range(0, 2) != 0) return;
  SetItems();
}

void MySidesItemSpawner::SetItems() {
  if (!coinsGo) return;
  coinsGo->SetActive(true);
  if (array_linesToSelect.empty()) return;
  // World Z picks the offset: 1.3 takes entry 1, or entry 0 if it is the only one; -1.3 takes
  // entry 0; values from -1 to 1 draw among all entries.
  const float z = transform().position().z;
  const int n = static_cast<int>(array_linesToSelect.size());
  if (z < -1)
    auto_randomInt = 0;
  else if (z > 1)
    auto_randomInt = n > 1 ? 1 : 0;
  else
    auto_randomInt = engine::Random::Range(0, n);
  engine::Transform& t = coinsGo->transform();
  t.SetLocalPosition({0, t.localPosition().y, array_linesToSelect[auto_randomInt]});
}
