#pragma once
// The runner's glance back at what chases it in stampede and boss levels. Those levels come
// later; until then the look-back only remembers whether it was asked for.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class MyPlayLookBack : public engine::Component {
 public:
  std::vector<engine::GameObject*> array_lookBackPoints;  ///< Set by the runner at spawn.
  bool auto_isLookingBack = false;

  void StartLookBack();
  void StopLookBack();
};
