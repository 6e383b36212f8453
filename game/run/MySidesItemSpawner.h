#pragma once
// Side coins placed by the lane their spawn point stands in.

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
