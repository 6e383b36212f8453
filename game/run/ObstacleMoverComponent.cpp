#include "game/run/ObstacleMoverComponent.h"

#include "engine/core/Random.h"

namespace {
constexpr float kLaneOffset = 1.3f;  // local X of the side lanes for the obstacle mover
}

void ObstacleMoverComponent::OnEnable() {
  if (!goToMove) return;
  engine::Transform& t = goToMove->transform();
  t.SetLocalPosition({0, 0, 0});
  auto_randomInt = engine::Random::Range(0, 3);
  t.SetLocalPosition({(auto_randomInt - 1) * kLaneOffset, 0, 0});
}
