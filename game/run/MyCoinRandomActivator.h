#pragma once
// Coin packs of which at most one shows, on half of the uses.

#include <vector>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// Hides every coin pack, then on half of the switch-ons shows one of them.
class MyCoinRandomActivator : public engine::Component {
 public:
  int auto_randomIndex = 0;
  std::vector<engine::Ref<engine::GameObject>> array_coinsPacks;
  void OnEnable() override;
};
