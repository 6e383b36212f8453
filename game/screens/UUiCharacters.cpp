/*
 * Runs the character carousel and the power upgrades, which both keep their state in the menu
 * store and charge coins. SetInfo is the full redraw: from auto_currentPlayerSO it rebuilds the
 * model, indicators, owned counts, controls and item buttons, then raises onRedraw. Arrow, skin
 * and gear clicks record a target in auto_purchaseType and an index; Buy charges for that target,
 * marks it owned and passes on to Select, which stores the choice and redraws. The target must
 * therefore be set before Buy or Select runs. UPowers acts on the same shown character, with
 * levels stored per character id.
 */
#include "game/screens/UUiCharacters.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/TypedStore.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberFormat.h"
#include "game/content/UiIcons.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/foundation/SafeDestroyUtility.h"
#include "game/foundation/SaveKeys.h"
#include "game/run/RunSounds.h"
#include "game/run/USkinChanger.h"
#include "game/screens/MenuServices.h"
#include "game/screens/MenuSounds.h"
#include "game/screens/SmallPanels.h"
#include "game/screens/UUiTop.h"
#include "game/services/MyAchievementsHelper.h"

namespace u_ui_characters {
namespace {

void SetOn(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// The mark lists may be shorter than the row of buttons, so an index past the end is ignored, as
// is an empty reference.
template <class List>
void SetOnAt(const List& list, size_t i, bool on) {
  if (i < list.size()) SetOn(list[i], on);
}

engine::LocalizedString ToEntry(const CatalogueText& t) {
  return {t.table, t.key};
}

// Shows one button per item, with the item's icon and name, and hides the other buttons.
// Returns how many buttons show.
template <class Item, class IconOf, class NameOf>
size_t ShowItemButtons(const std::vector<Item>& items,
                       const std::vector<engine::Ref<engine::GameObject>>& buttons,
                       const std::vector<engine::Ref<engine::Image>>& icons,
                       const std::vector<engine::Ref<engine::LocalizedText>>& names, IconOf iconOf,
                       NameOf nameOf) {
  // All buttons go off first, or a character with fewer items would keep buttons showing from the
  // one before it.
  for (auto& b : buttons)
    SetOn(b, false);
  // Items beyond the last button are dropped: 5 items on 4 buttons show 4. SetSkinInfo uses the
  // returned count to bound its lock and check marks.
  const size_t shown = std::min(items.size(), buttons.size());
  for (size_t i = 0; i < shown; ++i) {
    SetOn(buttons[i], true);
    if (i < icons.size() && icons[i]) icons[i]->sprite = ui_icons::Icon(iconOf(items[i]));
    if (i < names.size() && names[i]) names[i]->SetEntry(ToEntry(nameOf(items[i])));
  }
  return shown;
}

// Opaque yellow for the indicator of the shown character; the other indicators are white.
const engine::Vec4 kIndicatorShown{1, 225 / 255.0f, 0, 1};

}  // namespace

void UUiCharacters::OnStart() {
  // Buy and Select branch on this string and do nothing when it is none of player, skin or asset,
  // so it needs a value before the first click.
  auto_purchaseType = "player";
  OnEnterExit();
}

void UUiCharacters::OnEnterExit() {
  MyObscuredPrefs* store = MenuStore();
  if (!store || array_playersSO.empty()) return;
  // SetInfo tests the level locks against this cached value and not the store, so it is refreshed
  // before the redraw.
  auto_multiLevel = store->CheckMultiplier();
  auto_playerId = store->CheckCharPlayWith();
  int found = -1;
  for (size_t i = 0; i < array_playersSO.size(); ++i)
    if (array_playersSO[i]->playerID == auto_playerId) found = static_cast<int>(i);
  if (found < 0) {
    // A stored id the catalogue lacks shows the first character, the one a run falls back to.
    for (size_t i = 0; i < array_playersSO.size(); ++i)
      if (array_playersSO[i]->playerID == MyObscuredPrefs::defaultChar) found = static_cast<int>(i);
    // Last resort when the default character is missing as well. Index 0 is valid because an empty
    // list has already returned.
    if (found < 0) found = 0;
    // Only the field takes the fallback id. Nothing is written to the store, and SetInfo reads the
    // stored id back into the field.
    auto_playerId = array_playersSO[found]->playerID;
  }
  auto_charCounter = auto_playWithCounter = found;
  auto_currentPlayerSO = array_playersSO[found];
  SetInfo();
}

// The four controls exclude each other: callers switch them all off here, then turn on at most
// one.
void UUiCharacters::StateControlsOff() {
  for (auto* o : {&button_Select, &button_Buy, &panel_Selected, &panel_Locked})
    SetOn(*o, false);
}

void UUiCharacters::ShowLocked(const std::string& text) {
  SetOn(panel_Locked, true);
  if (textToUnlock) textToUnlock->text = text;
}

// The look is an index into array_buyTypes: characters pass the value of their player type, skins
// pass 3 and gear passes 4. A look outside 0 to 4 leaves the button in its earlier colour.
void UUiCharacters::ShowBuy(int price, int look) {
  SetOn(button_Buy, true);
  if (textPrice) textPrice->text = engine::FormatThousands(price);
  if (imageBuyButton && look >= 0 && look < 5) imageBuyButton->color = array_buyTypes[look];
}

// Redraws from auto_currentPlayerSO and the store, so whoever moves that pointer or changes
// ownership has to call this afterwards. It also replaces the model, which ends a skin or gear
// preview shown on the old one.
void UUiCharacters::SetInfo() {
  MyObscuredPrefs* store = MenuStore();
  const PlayersSO* p = auto_currentPlayerSO;
  if (!store || !p) return;
  if (MyAchievementsHelper* rules = MenuAchievements()) rules->CheckTeamPlayer();
  if (localizedNameComponent) localizedNameComponent->SetEntry(ToEntry(p->playerLocalizedName));
  SpawnPlayer();

  // The marker of the character played with follows the store, not the shown character.
  auto_playerId = store->CheckCharPlayWith();
  // If the stored id matches no entry, the counter keeps its value, which after OnEnterExit is the
  // fallback index.
  for (size_t i = 0; i < array_playersSO.size(); ++i)
    if (array_playersSO[i]->playerID == auto_playerId) auto_playWithCounter = static_cast<int>(i);
  for (size_t i = 0; i < array_playersIndicators.size(); ++i) {
    engine::Image* ind = array_playersIndicators[i].get();
    if (!ind) continue;
    const bool shown = static_cast<int>(i) == auto_charCounter;
    ind->transform().SetLocalScale(engine::Vec3(shown ? 1.3f : 1.0f));
    ind->color = shown ? kIndicatorShown : engine::Vec4(1);
    // An indicator's first child marks the character played with, independently of the enlarged
    // one: browsing index 3 while playing with index 0 enlarges 3 and marks 0.
    if (ind->transform().childCount() > 0)
      ind->transform().GetChild(0)->gameObject().SetActive(static_cast<int>(i) ==
                                                           auto_playWithCounter);
  }
  CheckNumberOwnedPlayers();

  StateControlsOff();
  // Ownership is tested before the level, so an owned character is not shown as locked. For one
  // not owned that needs level 5, a multiplier of 4 shows the lock and 5 shows the price.
  if (store->CheckPlayerOwned(p->playerID)) {
    // An owned character gets its skin 0 marked as owned on each redraw. This has to come before
    // SetSkinInfo, which reads that mark for the checks.
    store->SetPlayerOwnedSkin(0, p->playerID, true);
    SetOn(p->playerID == auto_playerId ? panel_Selected : button_Select, true);
  } else if (auto_multiLevel < p->levelForPurchase) {
    ShowLocked("reach level " + std::to_string(p->levelForPurchase) + " to unlock!");
  } else {
    ShowBuy(p->playerPrice, static_cast<int>(p->playerType));
  }
  SetSkinInfo();
  // Raised last, so listeners find the new character, its model and its controls already in place.
  onRedraw.Invoke();
}

// Replaces the model. The references are cleared before the prefab lookup, so when the prefab or
// the spawn point is absent they are empty instead of pointing at the destroyed object.
void UUiCharacters::SpawnPlayer() {
  if (dummyGO) SafeDestroyUtility::SafeDestroy(dummyGO.get(), 0);
  dummyGO.Reset();
  if (auto_spawnedPlayerGO) SafeDestroyUtility::SafeDestroy(auto_spawnedPlayerGO.get(), 0);
  auto_spawnedPlayerGO.Reset();
  auto_animator.Reset();
  auto_skinChanger.Reset();
  const engine::Prefab* model = engine::PrefabRegistry::Find(auto_currentPlayerSO->playerToSpawn);
  if (!model || !playerSpawnPoint) return;
  engine::Transform& at = playerSpawnPoint->transform();
  engine::GameObject* go = engine::Instantiate(*model, at.position(), at.rotation(), &at);
  auto_spawnedPlayerGO = go;
  if (GameManager* gm = GameManager::instance.get()) gm->auto_playerGO = go;
  // The animator and the skin changer are looked up on the first child, not on the root. Without a
  // child both stay empty and the click handlers skip their preview calls.
  if (!go->children().empty()) {
    engine::GameObject& rig = *go->children().front();
    auto_animator = rig.GetComponent<engine::Animator>();
    auto_skinChanger = rig.GetComponent<u_skin_changer::USkinChanger>();
  }
}

// Uses the store without a null test, as does SetSkinInfo; both rely on SetInfo having checked it.
void UUiCharacters::CheckNumberOwnedPlayers() {
  MyObscuredPrefs* store = MenuStore();
  auto_counterOwnedAnimals = auto_counterOwnedHumans = auto_counterOwnedDinos = 0;
  for (const PlayersSO* p : array_playersSO) {
    if (!store->CheckPlayerOwned(p->playerID)) continue;
    switch (p->playerType) {
      case PlayerType::Animal:
        ++auto_counterOwnedAnimals;
        break;
      case PlayerType::Human:
        ++auto_counterOwnedHumans;
        break;
      case PlayerType::Dinosaur:
        ++auto_counterOwnedDinos;
        break;
    }
  }
  // The totals 4, 3 and 3 are fixed text and do not follow array_playersSO, so adding a character
  // to the catalogue means changing them here.
  if (text_ownedAnimals) text_ownedAnimals->text = std::to_string(auto_counterOwnedAnimals) + "/4";
  if (text_ownedHumans) text_ownedHumans->text = std::to_string(auto_counterOwnedHumans) + "/3";
  if (text_ownedDinos) text_ownedDinos->text = std::to_string(auto_counterOwnedDinos) + "/3";
}

void UUiCharacters::SetSkinInfo() {
  MyObscuredPrefs* store = MenuStore();
  const PlayersSO* p = auto_currentPlayerSO;
  const bool owned = store->CheckPlayerOwned(p->playerID);

  SetOn(panelSkins, !p->array_skinsData.empty());
  if (!p->array_skinsData.empty()) {
    const size_t shown = ShowItemButtons(
        p->array_skinsData, array_buttonsSkins, array_iconsSkins, array_localizedSkinsComponent,
        [](const Skin& s) { return s.skinIcon; },
        [](const Skin& s) -> const CatalogueText& { return s.skinrLocalizedName; });
    for (size_t i = 0; i < shown; ++i) {
      const bool skinOwned = owned && store->CheckPlayerOwnedSkin(static_cast<int>(i), p->playerID);
      // The lock reflects the character, not the skin. With an owned character no skin shows a
      // lock, and a skin still to be bought shows neither lock nor check.
      SetOnAt(array_locksSkins, i, !owned);
      SetOnAt(array_checksSkins, i, skinOwned);
    }
  }

  SetOn(panelAssets, !p->array_assetsData.empty());
  if (!p->array_assetsData.empty()) {
    const size_t shown = ShowItemButtons(
        p->array_assetsData, array_buttonsAssets, array_iconsAssets, array_localizedAssetsComponent,
        [](const Asset& a) { return a.assetIcon; },
        [](const Asset& a) -> const CatalogueText& { return a.assetLocalizedName; });
    for (size_t i = 0; i < shown; ++i) {
      const int slot = static_cast<int>(i);
      const bool itemOwned = owned && store->CheckPlayerOwnedGear(slot, p->playerID);
      const bool equipped = itemOwned && store->CheckPlayerEquippedGear(slot, p->playerID);
      SetOnAt(array_locksAssets, i, !owned);
      SetOnAt(array_checksAssets, i, itemOwned);
      // array_noEquippedIconsAssets lights for gear that is worn, array_equippedIconsAssets for
      // owned gear that is not. OnClickAsset uses the same pairing, so change both together.
      SetOnAt(array_noEquippedIconsAssets, i, itemOwned && equipped);
      SetOnAt(array_equippedIconsAssets, i, itemOwned && !equipped);
    }
  }
}

void UUiCharacters::BoingPlayer() {
  if (tweenPlayerJump) tweenPlayerJump->PlayForward();
  PlayRunSound(clipBoing ? clipBoing : MenuSound("click", engine::Random::Range(0.85f, 1.15f)));
}

void UUiCharacters::OnClickLeft() {
  // The carousel stops at its ends instead of wrapping round; with ten characters the index stays
  // within 0 to 9.
  if (auto_charCounter <= 0) return;
  --auto_charCounter;
  auto_currentPlayerSO = array_playersSO[auto_charCounter];
  auto_purchaseType = "player";
  BoingPlayer();
  SetInfo();
}

void UUiCharacters::OnClickRight() {
  if (auto_charCounter + 1 >= static_cast<int>(array_playersSO.size())) return;
  ++auto_charCounter;
  auto_currentPlayerSO = array_playersSO[auto_charCounter];
  // Back to the character as target, or Buy would still act on a skin or gear clicked earlier.
  auto_purchaseType = "player";
  BoingPlayer();
  SetInfo();
}

// Makes a skin the target and tries it on the model. The preview at the end is also reached when
// the character is locked or the skin is unpaid; only the skin already equipped leaves early.
void UUiCharacters::OnClickSkin(int skin) {
  MyObscuredPrefs* store = MenuStore();
  const PlayersSO* p = auto_currentPlayerSO;
  if (!store || !p || skin < 0 || skin >= static_cast<int>(p->array_skinsData.size())) return;
  auto_purchaseType = "skin";
  auto_skinCounter = skin;
  BoingPlayer();
  StateControlsOff();
  if (!store->CheckPlayerOwned(p->playerID)) {
    ShowLocked("unlock " + p->playerDisplayName + " first!");
  } else if (store->CheckPlayerOwnedSkin(skin, p->playerID)) {
    if (store->CheckPlayerEquippedSkin(p->playerID) == skin) {
      SetOn(panel_Selected, true);
      // Puts the stored skin back on the model, replacing a preview left by an earlier click.
      if (auto_skinChanger) auto_skinChanger->SetGameSkin();
      return;
    }
    SetOn(button_Select, true);
  } else {
    ShowBuy(p->array_skinsData[skin].skinPrice, 3);
  }
  if (auto_skinChanger) auto_skinChanger->SetPreviewSkin(skin);
}

void UUiCharacters::OnClickAsset(int asset) {
  MyObscuredPrefs* store = MenuStore();
  const PlayersSO* p = auto_currentPlayerSO;
  if (!store || !p || asset < 0 || asset >= static_cast<int>(p->array_assetsData.size())) return;
  auto_purchaseType = "asset";
  auto_assetCounter = asset;
  BoingPlayer();
  StateControlsOff();
  if (!store->CheckPlayerOwned(p->playerID)) {
    ShowLocked("unlock " + p->playerDisplayName + " first!");
  } else if (store->CheckPlayerOwnedGear(asset, p->playerID)) {
    const size_t i = static_cast<size_t>(asset);
    SetOnAt(array_equippedIconsAssets, i, false);
    SetOnAt(array_noEquippedIconsAssets, i, false);
    const bool equipped = !store->CheckPlayerEquippedGear(asset, p->playerID);
    store->SetPlayerEquippedGear(asset, p->playerID, equipped);
    SetOnAt(equipped ? array_noEquippedIconsAssets : array_equippedIconsAssets, i, true);
    if (auto_skinChanger) auto_skinChanger->SetGameAssets();
    return;
  } else {
    ShowBuy(p->array_assetsData[asset].assetPrice, 4);
  }
  if (auto_skinChanger) auto_skinChanger->SetPreviewAsset(asset);
}

void UUiCharacters::OnClickBuy() {
  MyObscuredPrefs* store = MenuStore();
  const PlayersSO* p = auto_currentPlayerSO;
  if (!store || !p) return;
  // The price is read from the catalogue at the click, not from the label. The skin and asset
  // indexes were range-checked by their click handlers against the character shown then, and at()
  // throws if one no longer fits.
  if (auto_purchaseType == "player")
    auto_priceToCharge = p->playerPrice;
  else if (auto_purchaseType == "skin")
    auto_priceToCharge = p->array_skinsData.at(auto_skinCounter).skinPrice;
  else if (auto_purchaseType == "asset")
    auto_priceToCharge = p->array_assetsData.at(auto_assetCounter).assetPrice;
  else
    return;
  // Having exactly the price is enough: 1500 coins buy a 1500 item and leave 0. A refusal returns
  // before anything in the store changes.
  if (store->CheckItemsCoins() < auto_priceToCharge) {
    PlayRunSound(clipError);
    if (UiMoreCoins* popup = panelNoCoins.get()) {
      popup->SetMoreCoinsInfo(UiMoreCoins::ItemType::Coins);
      popup->gameObject().SetActive(true);
    }
    return;
  }
  store->SetTheCs(store->CheckItemsCoins() - auto_priceToCharge);
  if (auto_purchaseType == "player")
    store->SetPlayerOwned(p->playerID, true);
  else if (auto_purchaseType == "skin")
    store->SetPlayerOwnedSkin(auto_skinCounter, p->playerID, true);
  else
    store->SetPlayerOwnedGear(auto_assetCounter, p->playerID, true);
  // Saved after both the charge and the ownership are set, so one save holds the two together.
  store->SaveData();
  PlayRunSound(clipChaching);
  if (psUnlockPlayer) psUnlockPlayer->Play();
  PlayRunSound(clipUpgrade);
  if (UUiTop* top = playersTopPanelRef.get()) {
    top->PlayBoingCoins();
    top->PlaySpendCoins();
    top->UpdateMenuCoins();
  }
  // A purchase is also selected at once: the character becomes the one played with, or the skin or
  // gear is equipped. This call saves again and redraws.
  OnClickSelect();
}

void UUiCharacters::OnClickSelect() {
  MyObscuredPrefs* store = MenuStore();
  const PlayersSO* p = auto_currentPlayerSO;
  if (!store || !p) return;
  if (auto_purchaseType == "player") {
    store->SetCharPlayWith(p->playerID);
    auto_playWithCounter = auto_charCounter;
  } else if (auto_purchaseType == "skin") {
    store->SetPlayerEquippedSkin(p->playerID, auto_skinCounter);
  } else if (auto_purchaseType == "asset") {
    store->SetPlayerEquippedGear(auto_assetCounter, p->playerID, true);
  } else {
    return;
  }
  store->SaveData();
  // The redraw reads the store, so it follows the writes above.
  SetInfo();
}

}  // namespace u_ui_characters

// ---- Power upgrades ---------------------------------------------------------------------------

namespace {

// The order is shared with the keys in PowerKey and with the arrays of bars, buttons, prices
// texts, tweens and particles; reordering one means reordering all.
constexpr const char* kPowerNames[3] = {"double", "magnet", "shield"};

int PowerIndex(const std::string& power) {
  for (int i = 0; i < 3; ++i)
    if (power == kPowerNames[i]) return i;
  return -1;
}

// The index is not checked here; callers first reject the -1 that PowerIndex returns for an
// unknown name.
std::string PowerKey(int index, const std::string& playerId) {
  constexpr SaveValue kKeys[3] = {SaveValue::PowerDoubleCoins, SaveValue::PowerMagnet,
                                  SaveValue::PowerShield};
  return SaveKey(kKeys[index], playerId);
}

}  // namespace

int UPowers::PowerLevel(const std::string& power, const std::string& playerId) {
  const int i = PowerIndex(power);
  MyObscuredPrefs* store = MenuStore();
  if (i < 0 || !store) return 0;
  return store->file().GetInt(PowerKey(i, playerId), 0);
}

void UPowers::UpdatePowers() {
  MyObscuredPrefs* store = MenuStore();
  const PlayersSO* p = charactersRef ? charactersRef->auto_currentPlayerSO : nullptr;
  if (!store || !p) return;
  auto_isLocked = !store->CheckPlayerOwned(p->playerID);
  for (auto& cover : array_panelsLocks)
    if (cover) cover->SetActive(auto_isLocked);
  int* levels[3] = {&auto_actualDoubleCoinsLvl, &auto_actualCoinMagnetLvl,
                    &auto_actualShieldTimeLvl};
  for (int i = 0; i < 3; ++i) {
    const int level = *levels[i] = PowerLevel(kPowerNames[i], p->playerID);
    // A bar lights when its index is below the level: level 2 lights bars 0 and 1 and dims the
    // rest.
    for (size_t b = 0; b < array_imageBars[i].size(); ++b)
      if (engine::Image* bar = array_imageBars[i][b].get())
        bar->color =
            static_cast<int>(b) < level ? engine::Vec4(1) : engine::Vec4(0, 0, 0, 130 / 255.0f);
    // Level 5 has no next price, since array_prices ends at index 4, so the text is skipped. Below
    // that the level is the index: level 2 shows 3000. A negative stored level is priced as level
    // 0.
    const bool complete = level >= 5;
    if (buttons[i]) buttons[i]->SetActive(!complete);
    if (array_textsComplete[i]) array_textsComplete[i]->SetActive(complete);
    if (!complete && textPrices[i])
      textPrices[i]->text = engine::FormatThousands(array_prices[std::max(level, 0)]);
  }
}

void UPowers::OnClickUpgradePower(const std::string& power) {
  MyObscuredPrefs* store = MenuStore();
  const PlayersSO* p = charactersRef ? charactersRef->auto_currentPlayerSO : nullptr;
  const int i = PowerIndex(power);
  if (!store || !p || i < 0) return;
  const int level = PowerLevel(power, p->playerID);
  // Guards the price lookup below, which would run past the table at level 5.
  if (level >= 5) return;
  auto_priceToCharge = array_prices[std::max(level, 0)];
  if (store->CheckItemsCoins() < auto_priceToCharge) {
    PlayRunSound(clipError);
    if (UiMoreCoins* popup = panelNoCoins.get()) {
      // Told its currency first, so it never shows what a screen set before.
      popup->SetMoreCoinsInfo(UiMoreCoins::ItemType::Coins);
      popup->gameObject().SetActive(true);
    }
    return;
  }
  store->SetTheCs(store->CheckItemsCoins() - auto_priceToCharge);
  // Going from level 1 costs 1500 and stores 2. The level read before the charge is used for both
  // the price and the new value.
  store->file().SetInt(PowerKey(i, p->playerID), level + 1);
  // Chosen before the tween starts, so that SpawnParticle finds the particle of this power and not
  // of the previous upgrade.
  auto_tweenToPlay = array_tweens[i];
  auto_particleToSpawn = array_particles[i];
  store->SaveData();
  if (auto_tweenToPlay) auto_tweenToPlay->PlayForward();
  PlayRunSound(clipChaching);
  if (UUiTop* top = topPanelRef.get()) {
    top->PlayBoingCoins();
    top->PlaySpendCoins();
    top->UpdateMenuCoins();
  }
  UpdatePowers();
}

void UPowers::SpawnParticle() {
  if (auto_particleToSpawn) auto_particleToSpawn->Play();
  PlayRunSound(clipUpgrade);
}
