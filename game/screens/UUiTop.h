#pragma once
// The menu's top bar and its free rewards.
//
// UUiTop shows the player's name and avatar, level, coins and ambers; purchases bounce it,
// play its spend particles and roll the counts to the stored amounts.
//
// UUiFreeRewards offers a rewarded video for 1,000 coins and one for 10 ambers. Both share the
// game manager's 60 s cooldown (game time) and are live only when it is over and a rewarded
// ad is loaded; the ad policy grants the reward and calls back ShowRewardCoins / Ambars.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/MyAdsManager.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class ParticleSystem;
class RawImage;
class Sprite;
class Text;
class Tween;
}  // namespace engine
class MyCountToComponent;
class UiPanelReward;
struct SoundSO;

namespace u_menu_manager {
class UMenuManager;
}

class UUiTop : public engine::Component {
 public:
  engine::Ref<engine::Text> textName;
  engine::Ref<engine::Text> textMultiplier;
  engine::Ref<engine::RawImage> avatarImage;
  engine::Ref<engine::Text> textCoins;
  engine::Ref<engine::Text> textAmbars;
  std::shared_ptr<engine::Sprite> defaultSprite;
  engine::Ref<engine::ParticleSystem> psSpendCoins, psSpendAmbars;
  engine::Ref<engine::Tween> tweenBoingCoins, tweenBoingAmbars;
  engine::Ref<MyCountToComponent> myCountToRef;
  const SoundSO* soundCoins = nullptr;
  const SoundSO* soundAmbars = nullptr;
  /// The signed-in player's name and picture, read from the game services (the top bar shows
  /// "User" and defaultSprite without).
  std::string auto_playerName;
  std::shared_ptr<engine::Sprite> auto_playerAvatar;

  void OnEnable() override { UpdateTopMenuInfo(); }
  void OnStart() override;
  /// Writes both counts ("0" for none).
  void UpdateTopMenuInfo();
  /// Writes the player's level.
  void UpdateMultiplier();
  /// Shows the name ("User" without one) and the avatar (the default without one).
  void UpdatePlayerInfo();
  void PlayBoingCoins();
  void PlayBoingAmbars();
  void PlaySpendCoins();
  void PlaySpendAmbars();
  /// Rolls the count from the number shown to the stored amount (2 s of game time).
  void UpdateMenuCoins();
  void UpdateMenuAmbars();

 private:
  void Roll(engine::Text* text, int stored);
};

class UUiFreeRewards : public engine::Component, public FreeRewardsReceiver {
 public:
  engine::Ref<engine::GameObject> timeHolderCoins, timeHolderAmbars;
  engine::Ref<engine::Button> buttonCoins, buttonAmbars;
  engine::Ref<engine::Text> textCoins, textAmbars;
  engine::Ref<engine::CanvasGroup> buttonsCanvasGroup;
  engine::Ref<UiPanelReward> coinsRewardPanel, ambarsRewardPanel;
  engine::Ref<u_menu_manager::UMenuManager> menuManagerRef;
  std::string auto_timeString;

  /// The countdown text of t seconds left: "{0:00}:{1:00}" of minutes and seconds.
  static std::string CountdownText(float secondsLeft);

  void OnEnable() override;
  void OnDisable() override;
  void ShowVideoCoins();
  void ShowVideoAmbars();
  /// Called by the ad policy once it granted the reward: the pop-up and the badge refresh.
  void ShowRewardCoins() override;
  void ShowRewardAmbars() override;
  /// Starts the once-a-second refresh, the first at once.
  void StartCheckingTimer();
  /// Shows the cooldown, or the buttons live exactly when a rewarded ad is loaded.
  void TimerCheck();

 private:
  void ShowReward(UiPanelReward* panel, int type);
};
