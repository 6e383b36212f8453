#pragma once
// The character screen: a carousel over the ten characters with their model, name, owned
// counts by kind and the state of the shown one (selected, selectable, price, or the level it
// needs), and below it the character's skins or gear with their lock, owned and equipped marks.
// Everything is bought with coins. Only a character select changes the character played with;
// a skin or gear select keeps it.
//
// UPowers is the power view of the shown character: three powers of five levels each, one
// price table for all three.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Image;
class LocalizedText;
class ParticleSystem;
class Sprite;
class Text;
class Tween;
}  // namespace engine
namespace u_skin_changer {
class USkinChanger;
}
struct PlayersSO;
struct SoundSO;
class UUiTop;
class UiMoreCoins;

namespace u_ui_characters {

class UUiCharacters : public engine::Component {
 public:
  std::string auto_playerId;
  int auto_charCounter = 0;
  int auto_playWithCounter = 0;
  std::vector<const PlayersSO*> array_playersSO;
  std::vector<engine::Ref<engine::Image>> array_playersIndicators;
  const PlayersSO* auto_currentPlayerSO = nullptr;
  engine::Ref<engine::GameObject> auto_spawnedPlayerGO;
  engine::Ref<engine::Animator> auto_animator;
  engine::Ref<u_skin_changer::USkinChanger> auto_skinChanger;
  engine::Ref<engine::GameObject> dummyGO;
  engine::Ref<engine::GameObject> playerSpawnPoint;
  engine::Ref<engine::Text> text_ownedAnimals, text_ownedHumans, text_ownedDinos;
  engine::Ref<engine::GameObject> button_Select, button_Buy, panel_Selected, panel_Locked;
  engine::Ref<engine::Text> textPrice, textToUnlock;
  engine::Ref<engine::LocalizedText> localizedNameComponent;
  const SoundSO* clipChaching = nullptr;
  const SoundSO* clipError = nullptr;
  const SoundSO* clipBoing = nullptr;
  const SoundSO* clipUpgrade = nullptr;
  engine::Ref<engine::Tween> tweenPlayerJump;
  engine::Ref<engine::ParticleSystem> psUnlockPlayer;
  std::string auto_purchaseType;
  int auto_priceToCharge = 0;
  int auto_counterOwnedAnimals = 0, auto_counterOwnedHumans = 0, auto_counterOwnedDinos = 0;
  int auto_multiLevel = 1;
  int auto_skinCounter = 0, auto_assetCounter = 0;
  engine::Ref<UiMoreCoins> panelNoCoins;
  engine::Ref<UUiTop> playersTopPanelRef;
  engine::Ref<engine::GameObject> panelSkins, panelAssets;
  std::vector<engine::Ref<engine::GameObject>> array_buttonsSkins;
  std::vector<engine::Ref<engine::Image>> array_iconsSkins;
  std::vector<engine::Ref<engine::LocalizedText>> array_localizedSkinsComponent;
  std::vector<engine::Ref<engine::GameObject>> array_locksSkins, array_checksSkins;
  std::vector<engine::Ref<engine::GameObject>> array_buttonsAssets;
  std::vector<engine::Ref<engine::Image>> array_iconsAssets;
  std::vector<engine::Ref<engine::LocalizedText>> array_localizedAssetsComponent;
  std::vector<engine::Ref<engine::GameObject>> array_locksAssets, array_checksAssets,
      array_equippedIconsAssets, array_noEquippedIconsAssets;
  engine::Ref<engine::Image> imageBuyButton;
  std::array<engine::Vec4, 5> array_buyTypes{};  ///< Animal, human, dinosaur, skin, gear.
  /// Raised after every redraw (the power view follows the shown character).
  engine::Event<> onRedraw;

  void OnStart() override;
  /// Reloads the level, the character played with and the shown index from the store.
  void OnEnterExit();
  void OnClickLeft();
  void OnClickRight();
  void OnClickSkin(int skin);
  void OnClickAsset(int asset);
  void OnClickBuy();
  void OnClickSelect();
  void SetInfo();

 private:
  void SpawnPlayer();
  void CheckNumberOwnedPlayers();
  void SetSkinInfo();
  void BoingPlayer();
  void StateControlsOff();
  void ShowLocked(const std::string& text);
  void ShowBuy(int price, int look);
};

/// An empty skins component: the character screen does all skin work itself.
class UUiSkins : public engine::Component {
 public:
  const PlayersSO* auto_playerSo = nullptr;
  engine::Ref<engine::GameObject> skinButtons;
  void SetSkins() {}
};

}  // namespace u_ui_characters

class UPowers : public engine::Component {
 public:
  std::array<std::vector<engine::Ref<engine::Image>>, 3>
      array_imageBars;  ///< Double, magnet, shield.
  std::array<int, 5> array_prices{500, 1500, 3000, 6000, 10000};
  std::array<engine::Ref<engine::Text>, 3> textPrices;
  std::array<engine::Ref<engine::GameObject>, 3> buttons;
  std::vector<engine::Ref<engine::GameObject>> array_panelsLocks;
  std::array<engine::Ref<engine::GameObject>, 3> array_textsComplete;
  std::array<engine::Ref<engine::ParticleSystem>, 3> array_particles;
  std::array<engine::Ref<engine::Tween>, 3> array_tweens;
  bool auto_isLocked = false;
  int auto_actualDoubleCoinsLvl = 0, auto_actualCoinMagnetLvl = 0, auto_actualShieldTimeLvl = 0;
  int auto_priceToCharge = 0;
  engine::Ref<engine::Tween> auto_tweenToPlay;
  engine::Ref<engine::ParticleSystem> auto_particleToSpawn;
  const SoundSO* clipChaching = nullptr;
  const SoundSO* clipUpgrade = nullptr;
  const SoundSO* clipError = nullptr;
  engine::Ref<UiMoreCoins> panelNoCoins;
  engine::Ref<u_ui_characters::UUiCharacters> charactersRef;
  engine::Ref<UUiTop> topPanelRef;

  /// The stored level of a power ("double", "magnet", "shield") of a character, 0 when none.
  static int PowerLevel(const std::string& power, const std::string& playerId);

  void OnEnable() override { UpdatePowers(); }
  /// Redraws the three powers of the character the character screen shows.
  void UpdatePowers();
  void OnClickUpgradePower(const std::string& power);
  void SpawnParticle();
};
