/*
 * Fills the reward pop-up from the reward type, starts its tween and sound, then waits in a
 * routine before offering the finish button or, without one, raising onFinish.
 */
#include "game/screens/UiPanelReward.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

const char* UiPanelReward::AmountText(RewardType type) {
  switch (type) {
    case RewardType::AdsRewardCoins:
      return "+1,000";
    case RewardType::AdsRewardAmbars:
      return "+10";
    case RewardType::ExtraLifes:
      return "+2";
  }
  return "";
}

void UiPanelReward::OnEnable() {
  if (buttonFinish) buttonFinish->SetActive(false);
}

void UiPanelReward::OnDisable() {
  // Ends a wait still running, so a pop-up closed within that second neither shows its button nor
  // raises onFinish afterwards.
  StopAllRoutines();
}

void UiPanelReward::ShowReward(RewardType type) {
  const auto index = static_cast<size_t>(type);
  // The enum value is the index, so ExtraLifes takes picture 2; a shorter list leaves the previous
  // picture.
  if (rewardImage && index < array_Images.size()) rewardImage->sprite = array_Images[index];
  auto_amountText = AmountText(type);
  if (rewardText) rewardText->text = auto_amountText;
  if (tweenToPlay) tweenToPlay->PlayForward();
  if (audioToPlay) audioToPlay->Play();
  StartRoutine(ShowFinishButton());
}

engine::Routine UiPanelReward::ShowFinishButton() {
  co_await engine::Seconds(1);
  if (buttonFinish)
    buttonFinish->SetActive(true);
  else
    onFinish.Invoke();
}
