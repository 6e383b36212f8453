#pragma once
// The menu's zone screen and its badge strip.
//
// UUiZoneUnlock shows one zone at a time: an owned zone with its play, side and weather
// buttons, a locked one behind its three-part fence (left, middle, right), each part bought
// step by step with coins or ambers. Every step bought raises the player's level by one.
// A purchase writes and saves at once, then plays its animation chain, each step bound to the
// previous one's arrival in the scene: Anim_1 -> Anim_2_FillBar -> Anim_3_LevelUp ->
// Anim_4_FinalRotation -> Anim_5_FinalOpen -> RestartFence (which ends the touch block).
//
// MyLevelUpChecker marks every locked zone whose next step the player can afford now.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class ParticleSystem;
class Sprite;
class Text;
class Tween;
}  // namespace engine
struct SoundSO;
struct TimeSO;
struct ZonesSO;
class UUiTop;
class UiMoreCoins;
class MyLevelUpChecker;
class myEnvironmentColors;
class MyJiggle;

class UUiZoneUnlock : public engine::Component {
 public:
  std::vector<const ZonesSO*> array_zonesInfo;  ///< Valley, brachi, dilo, velo, rex.
  const ZonesSO* auto_currentZonesInfo = nullptr;
  std::vector<engine::Ref<engine::GameObject>> array_zonesStartRooms, array_zonesGlows;
  std::vector<engine::Ref<engine::Image>> array_zonesButtons;
  std::vector<engine::Ref<engine::GameObject>> array_barsFence;
  std::vector<engine::Ref<engine::GameObject>> array_lightsLeft, array_lightsMid, array_lightsRight;
  std::vector<engine::Ref<engine::Tween>> array_tweensFenceLeft, array_tweensMidbars,
      array_tweensFenceRight;
  engine::Ref<engine::Tween> tweenFinalRotation, tweenFinalOpen;
  engine::Ref<engine::GameObject> lockVelo, lockRex;
  engine::Ref<engine::GameObject> panelFence;
  engine::Ref<engine::Image> fenceIcon;
  engine::Ref<engine::GameObject> panelBuyLeft, panelBuyMid, panelBuyRight;
  engine::Ref<engine::Image> fillbarMain;
  engine::Ref<engine::GameObject> buttonPlay, leftButtons, weatherButton;
  engine::Ref<engine::Text> priceText_Left, priceText_Mid, priceText_Right;
  engine::Ref<engine::Image> imageCoinAmbar_Left, imageCoinAmbar_Mid, imageCoinAmbar_Right;
  std::shared_ptr<engine::Sprite> spriteCoin, spriteAmbar;
  engine::Vec4 spriteButtonNormal{0.25f, 0.3f, 0.4f, 0.9f};  ///< Zone button look.
  engine::Vec4 spriteButtonSelected{1, 0.75f, 0.2f, 1};      ///< The shown zone's button.
  const SoundSO* clipError = nullptr;
  const SoundSO* clipAnimFenceMoving = nullptr;
  const SoundSO* clipBarFill = nullptr;
  const SoundSO* clipLevelUp = nullptr;
  const SoundSO* clipAnimIconRotation = nullptr;
  const SoundSO* clipUnlock = nullptr;
  engine::Ref<engine::Tween> tweenFillbarPlaca;
  engine::Ref<engine::Tween> tweenBounceDown;
  engine::Ref<engine::ParticleSystem> psUnlock;
  engine::Ref<UUiTop> MainMenuTop;
  engine::Ref<MyLevelUpChecker> myLowLevelsUpChecker;
  engine::Ref<engine::GameObject> panelTouchProtector;
  engine::Ref<myEnvironmentColors> globalColorsRef;
  engine::Ref<MyJiggle> jiggleRef;
  engine::Ref<UiMoreCoins> moreCoinsPanel;
  engine::Ref<engine::GameObject> antorchaGo;
  std::shared_ptr<const TimeSO> levelLockedTimeSo;
  std::array<engine::Ref<engine::GameObject>, 3> array_levelUpIcons;

  int auto_levelLeft = 0, auto_levelMid = 0, auto_levelRight = 0;
  bool auto_isFinalOpen = false;
  std::string auto_paymentType;
  int auto_priceToCharge = 0;
  engine::Ref<engine::Tween> auto_fenceTweenToPlay, auto_midbarsTweenToPlay;
  float auto_fillStartValue = 0, auto_fillEndValue = 0;
  int auto_priceLeft = 0, auto_priceMid = 0, auto_priceRight = 0;

  /// The icon sprite of a zone (drawn from its zoneIcon name).
  static std::shared_ptr<engine::Sprite> ZoneIconSprite(const ZonesSO& zone);
  /// True when a currency text names coins, whatever its case.
  static bool IsCoins(const std::string& currency);

  void OnStart() override;
  /// Shows a zone by id and stores it as the zone to play with (saved). An id not in the list
  /// is logged and changes nothing: the shown zone stays.
  void OnClickZone(const std::string& zoneId);
  /// Buys the next step of "left", "mid" or "right".
  void OnClickUnlockZone(const std::string& part);
  void Anim_1_Fence();
  void Anim_1_Bars();
  void Anim_2_FillBar();
  void Anim_3_LevelUp();
  void Anim_4_FinalRotation();
  void Anim_5_FinalOpen();
  void RestartFence();

 private:
  struct Part {
    const std::vector<int>* prices;
    const std::vector<std::string>* currencies;
    int level;
  };
  std::array<Part, 3> Parts() const;
  void ReadLevels();
  void ShowScenery(const ZonesSO& zone);
  void UpdateBuyButtons();
  void UpdateFencePose();
  void UpdateBadges();
  int TotalSteps() const;
  bool Pay(const std::string& currency, int price);
};

/// The strip of badges that marks every locked zone with an affordable next step.
class MyLevelUpChecker : public engine::Component {
 public:
  struct ZoneEntry {
    const ZonesSO* zone = nullptr;
    engine::Ref<engine::GameObject> levelUpIcon;
    std::vector<int> auto_zoneLevels;
    std::vector<int> auto_zonePrices;
    std::vector<std::string> auto_zonePayTypes;
  };
  int auto_currentCoins = 0, auto_currentAmbars = 0;
  ZoneEntry zoneBrachi, zoneDilo, zoneVelo, zoneRex;

  void OnEnable() override { CheckAllLevelUpButtons(); }
  /// Refreshes the four badges; velo only once brachi and dilo are owned, rex once velo is.
  void CheckAllLevelUpButtons();
  void CheckIfLevelUp(ZoneEntry& entry);
  /// Switches the badge on when the currency held covers the price (never off).
  void Evaluate(const std::string& currency, int price, engine::GameObject* badge);
};
