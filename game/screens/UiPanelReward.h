#pragma once
// The reward pop-up: the amount of a reward and a finish button. The run's stand-in until the
// pop-ups are built: it keeps the amount text and raises onFinish 1 s (real time) after it was
// shown, where the real pop-up shows its finish button.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

/// The kind of reward the pop-up shows.
enum class RewardType { AdsRewardCoins = 0, AdsRewardAmbars = 1, ExtraLifes = 2 };

class UiPanelReward : public engine::Component {
 public:
  std::string auto_amountText;  ///< "+1,000", "+10" or "+2".
  /// Raised when the pop-up is done (the scene binds the run's start to it).
  engine::Event<> onFinish;

  /// Shows a reward; "+2" for the extra lives.
  void ShowReward(RewardType type);
};
