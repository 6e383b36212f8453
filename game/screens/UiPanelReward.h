#pragma once
// The reward pop-up: the picture and amount of a reward, its sound, and a finish button shown
// 1 s of game time after the reward (a pop-up opened while the game stands still keeps it
// hidden until time runs again).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Image;
class Sprite;
class Text;
class Tween;
}  // namespace engine

/// The kind of reward the pop-up shows.
enum class RewardType { AdsRewardCoins = 0, AdsRewardAmbars = 1, ExtraLifes = 2 };

class UiPanelReward : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> array_Images;  ///< One per RewardType.
  engine::Ref<engine::Image> rewardImage;
  engine::Ref<engine::Tween> tweenToPlay;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::AudioSource> audioToPlay;
  engine::Ref<engine::GameObject> buttonFinish;

  std::string auto_amountText;  ///< "+1,000", "+10" or "+2".
  /// Raised when the pop-up is done: by the finish button, or, for a pop-up without one, when
  /// the button would have shown.
  engine::Event<> onFinish;

  /// The text of a reward: "+1,000", "+10" or "+2".
  static const char* AmountText(RewardType type);

  void OnEnable() override;
  void OnDisable() override;
  /// Shows a reward: its picture and text, the tween and the sound, the finish button 1 s later.
  void ShowReward(RewardType type);

 private:
  engine::Routine ShowFinishButton();
};
