#include "game/screens/UiPanelReward.h"

#include "game/foundation/WaitExtansion.h"

void UiPanelReward::ShowReward(RewardType type) {
  switch (type) {
    case RewardType::AdsRewardCoins:
      auto_amountText = "+1,000";
      break;
    case RewardType::AdsRewardAmbars:
      auto_amountText = "+10";
      break;
    case RewardType::ExtraLifes:
      auto_amountText = "+2";
      break;
  }
  WaitExtansion::Wait(this, 1.0f, [this] { onFinish.Invoke(); });
}
