#pragma once
// Scenery that costs frame time and shows only from a quality level up (clouds, background
// herds, far backdrops): it follows the quality level while its object is on.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class MyQualityScenery : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> objects;  ///< Shown from minQuality up.
  int minQuality = 1;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Apply(int level);
  int shownFor_ = -1;
};
