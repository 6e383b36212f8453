#pragma once
// Lane-placed items: side coins offset by lane, an obstacle shifted to a random lane, and
// random coin packs.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// Shows its coins beside the lane: fixed offsets on the side lanes, a random one in the middle.
class MySidesItemSpawner : public engine::Component {
 public:
  bool isSpawnOnEnable = false;
  bool isRandom = true;  ///< Only on half of the switch-ons.
  engine::Ref<engine::GameObject> coinsGo;
  std::vector<float> array_linesToSelect;  ///< Local Z offsets: [0] left lane, [1] right lane.
  int auto_randomInt = 0;

  void OnEnable() override;
  void SetItems();
};

/// Puts its object on the left lane, the middle or the right lane, one in three each.
class ObstacleMoverComponent : public engine::Component {
 public:
  engine::Ref<engine::GameObject> goToMove;
  int auto_randomInt = 0;
  void OnEnable() override;
};

/// Hides every coin pack, then on half of the switch-ons shows one of them.
class MyCoinRandomActivator : public engine::Component {
 public:
  int auto_randomIndex = 0;
  std::vector<engine::Ref<engine::GameObject>> array_coinsPacks;
  void OnEnable() override;
};
