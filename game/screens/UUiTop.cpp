/*
 * Keeps the menu's top bar in step with the save store and runs the timed refresh of the
 * free-reward buttons. UUiTop writes its counts at each switch-on but the name, avatar and level
 * once at start, so code that changes those later has to call the matching update. Spending code
 * calls the bounce, particle and roll methods separately, once the store holds the new amount.
 * UUiFreeRewards re-reads the cooldown and the ad state once a second while it is on, and its
 * ShowReward methods present a reward that is already granted.
 */
#include "game/screens/UUiTop.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberFormat.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/foundation/Timer.h"
#include "game/run/RunSounds.h"
#include "game/screens/MenuServices.h"
#include "game/screens/ScreenFormats.h"
#include "game/screens/UMenuManager.h"
#include "game/screens/UiPanelReward.h"
#include "game/services/Brimo_GameServices.h"
#include "game/services/MyAdsManager.h"
#include "game/world/MyCountToComponent.h"

// ---- Top bar ------------------------------------------------------------------------------

void UUiTop::OnStart() {
  UpdatePlayerInfo();
  UpdateMultiplier();
}

void UUiTop::UpdatePlayerInfo() {
  GameManager* gm = GameManager::instance.get();
  // The cast gives null when there is no service or it is of another type; the name and avatar
  // read earlier then stay in use.
  if (auto* services =
          gm ? dynamic_cast<Brimo_GameServices*>(gm->brimoGameServices.get()) : nullptr) {
    auto_playerName = services->playerName;
    auto_playerAvatar = services->imageAvatar;
  }
  if (textName) textName->text = auto_playerName.empty() ? "User" : auto_playerName;
  if (avatarImage) avatarImage->texture = auto_playerAvatar ? auto_playerAvatar : defaultSprite;
}

void UUiTop::UpdateMultiplier() {
  if (MyObscuredPrefs* store = MenuStore(); store && textMultiplier)
    textMultiplier->text = engine::FormatThousands(store->CheckMultiplier());
}

void UUiTop::UpdateTopMenuInfo() {
  MyObscuredPrefs* store = MenuStore();
  if (!store) return;
  if (textCoins) textCoins->text = FormatCountOrZero(store->CheckItemsCoins());
  if (textAmbars) textAmbars->text = FormatCountOrZero(store->CheckItemsAmbars());
}

void UUiTop::PlayBoingCoins() {
  if (tweenBoingCoins) tweenBoingCoins->PlayForward();
  PlayRunSound(soundCoins);
}

void UUiTop::PlayBoingAmbars() {
  if (tweenBoingAmbars) tweenBoingAmbars->PlayForward();
  PlayRunSound(soundAmbars);
}

void UUiTop::PlaySpendCoins() {
  if (psSpendCoins) psSpendCoins->Play();
}

void UUiTop::PlaySpendAmbars() {
  if (psSpendAmbars) psSpendAmbars->Play();
}

void UUiTop::UpdateMenuCoins() {
  if (MyObscuredPrefs* store = MenuStore()) Roll(textCoins.get(), store->CheckItemsCoins());
}

void UUiTop::UpdateMenuAmbars() {
  if (MyObscuredPrefs* store = MenuStore()) Roll(textAmbars.get(), store->CheckItemsAmbars());
}

void UUiTop::Roll(engine::Text* text, int stored) {
  if (!text) return;
  // Starts from the number on screen, so a roll begun during another one goes on from what the
  // player sees. Without a counter the stored amount is written at once.
  const long long shown = engine::ParseThousands(text->text);
  if (myCountToRef)
    myCountToRef->StartCount(text, static_cast<float>(shown), static_cast<float>(stored));
  else
    text->text = FormatCountOrZero(stored);
}

// ---- Free rewards -------------------------------------------------------------------------

std::string UUiFreeRewards::CountdownText(float secondsLeft) {
  // Raises a negative rest to 0 and drops fractions: 65.9 gives "01:05" and -2 gives "00:00".
  const float t = std::max(secondsLeft, 0.0f);
  const auto minutes = static_cast<long long>(std::floor(t / 60));
  const auto seconds = static_cast<long long>(std::floor(std::fmod(t, 60.0f)));
  return engine::FormatTwoDigits(minutes) + ":" + engine::FormatTwoDigits(seconds);
}

void UUiFreeRewards::OnEnable() {
  if (GameManager* gm = GameManager::instance.get()) gm->auto_freeRewardsRefGO = &gameObject();
  StartCheckingTimer();
}

void UUiFreeRewards::OnDisable() {
  CancelCalls("TimerCheck");
}

void UUiFreeRewards::StartCheckingTimer() {
  // The direct call fills the panel now; the repeated one first fires a second later.
  TimerCheck();
  CallRepeating("TimerCheck", 1, 1, [this] { TimerCheck(); });
}

void UUiFreeRewards::TimerCheck() {
  GameManager* gm = GameManager::instance.get();
  Timer* timer = gm ? gm->timerRef.get() : nullptr;
  // Without a timer the cooldown counts as over.
  const bool cooling = timer && !timer->isTimerComplete;
  for (auto* holder : {timeHolderCoins.get(), timeHolderAmbars.get()})
    if (holder) holder->SetActive(cooling);
  // Stays false during the cooldown, so a loaded ad cannot enable the buttons early.
  bool live = false;
  if (cooling) {
    auto_timeString = CountdownText(timer->auto_currentTime);
    for (auto* text : {textCoins.get(), textAmbars.get()})
      if (text) text->text = auto_timeString;
  } else if (MyAdsManager* ads = MenuAds()) {
    live = ads->IsRewardedVideoAvailable();
  }
  for (auto* button : {buttonCoins.get(), buttonAmbars.get()})
    if (button) button->interactable = live;
  // The fade follows the cooldown alone: with no ad loaded the buttons are dead at full alpha.
  if (buttonsCanvasGroup) buttonsCanvasGroup->SetAlpha(cooling ? 0.5f : 1.0f);
}

void UUiFreeRewards::ShowVideoCoins() {
  if (MyAdsManager* ads = MenuAds()) ads->ShowRewardedVideo(VideoType::FreeCoins);
}

void UUiFreeRewards::ShowVideoAmbars() {
  if (MyAdsManager* ads = MenuAds()) ads->ShowRewardedVideo(VideoType::FreeAmbars);
}

void UUiFreeRewards::ShowRewardCoins() {
  ShowReward(coinsRewardPanel.get(), static_cast<int>(RewardType::AdsRewardCoins));
}

void UUiFreeRewards::ShowRewardAmbars() {
  ShowReward(ambarsRewardPanel.get(), static_cast<int>(RewardType::AdsRewardAmbars));
}

void UUiFreeRewards::ShowReward(UiPanelReward* panel, int type) {
  if (panel) {
    // The panel is switched on before it is told the reward type, so its switch-on code runs ahead
    // of ShowReward.
    panel->gameObject().SetActive(true);
    panel->ShowReward(static_cast<RewardType>(type));
  }
  // Runs even without a panel, because a granted reward can make a further step affordable.
  if (menuManagerRef) menuManagerRef->CheckAllLevelUpIcons();
}
