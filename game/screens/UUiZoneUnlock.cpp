/*
 * Sells zones step by step and stages each purchase. A zone has three parts, left, mid and right,
 * each with a list of prices and currencies; a part's stored level is the index of its next step.
 * OnClickZone selects a zone, reads its levels and redraws the menu. OnClickUnlockZone pays for,
 * stores and saves one step, then starts the Anim_ chain, which ends in RestartFence and a fresh
 * OnClickZone. MyLevelUpChecker does its own affordability test for the badges of four zones,
 * whichever zone is selected.
 */
#include "game/screens/UUiZoneUnlock.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberFormat.h"
#include "game/content/UiIcons.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/run/RunSounds.h"
#include "game/screens/MenuServices.h"
#include "game/screens/SmallPanels.h"
#include "game/screens/UUiTop.h"
#include "game/services/MyAchievementsHelper.h"
#include "game/world/MyJiggle.h"
#include "game/world/myEnvironmentColors.h"

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

void SetOn(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// Returns the number of usable steps, so an index below it is valid in both lists: 4 prices with 3
// currencies give 3.
int Steps(const std::vector<int>& prices, const std::vector<std::string>& currencies) {
  // A step needs a price and a currency; the catalogue check refuses tables that disagree.
  return static_cast<int>(std::min(prices.size(), currencies.size()));
}

}  // namespace

std::shared_ptr<engine::Sprite> UUiZoneUnlock::ZoneIconSprite(const ZonesSO& zone) {
  return ui_icons::Icon(zone.zoneIcon);
}

// Case does not matter. The icon and badge code treats whatever is not coins as ambers, while Pay
// refuses a currency it does not know.
bool UUiZoneUnlock::IsCoins(const std::string& currency) {
  return Lower(currency) == "coins";
}

void UUiZoneUnlock::OnStart() {
  if (globalColorsRef) globalColorsRef->SetRimLight(0);
  MyObscuredPrefs* store = MenuStore();
  std::string zone = store ? store->CheckZonePlayWith() : "";
  const bool known = std::any_of(array_zonesInfo.begin(), array_zonesInfo.end(),
                                 [&](const ZonesSO* z) { return z && z->zoneID == zone; });
  // A stored zone the list lacks (an old or restored record) shows the first zone.
  if (!known) zone = MyObscuredPrefs::defaultZone;
  OnClickZone(zone);
}

// Needs a selected zone, since it dereferences auto_currentZonesInfo. The order left, mid, right
// is the index that the button views, the badges and the purchase code share, so it must change in
// step with them.
std::array<UUiZoneUnlock::Part, 3> UUiZoneUnlock::Parts() const {
  const ZonesSO& z = *auto_currentZonesInfo;
  return {Part{&z.zonePriceLeft, &z.priceTypeLeft, auto_levelLeft},
          Part{&z.zonePrice, &z.priceType, auto_levelMid},
          Part{&z.zonePriceRight, &z.priceTypeRight, auto_levelRight}};
}

int UUiZoneUnlock::TotalSteps() const {
  int total = 0;
  for (const Part& p : Parts())
    total += Steps(*p.prices, *p.currencies);
  return total;
}

void UUiZoneUnlock::ReadLevels() {
  MyObscuredPrefs* store = MenuStore();
  if (!store || !auto_currentZonesInfo) return;
  const std::string& id = auto_currentZonesInfo->zoneID;
  auto_levelLeft = store->CheckZoneLevelLeft(id);
  auto_levelMid = store->CheckZoneLevelMid(id);
  auto_levelRight = store->CheckZoneLevelRight(id);
}

// Also serves as the refresh: RestartFence passes the zone already selected, which skips the
// lookup and the scenery and redraws the rest. An unknown id is logged and leaves the selection,
// the stored choice and the display alone.
void UUiZoneUnlock::OnClickZone(const std::string& zoneId) {
  if (MyAchievementsHelper* rules = MenuAchievements()) {
    rules->CheckPaddocksOwner(zoneId);
    rules->CheckLevelUp();
  }
  if (!auto_currentZonesInfo || auto_currentZonesInfo->zoneID != zoneId) {
    auto it = std::find_if(array_zonesInfo.begin(), array_zonesInfo.end(),
                           [&](const ZonesSO* z) { return z && z->zoneID == zoneId; });
    if (it == array_zonesInfo.end()) {
      engine::LogError("[UUiZoneUnlock] Zone '{}' not found in array_zonesInfo!", zoneId);
      return;
    }
    auto_currentZonesInfo = *it;
    ShowScenery(**it);
  }
  const ZonesSO& zone = *auto_currentZonesInfo;
  ReadLevels();
  MyObscuredPrefs* store = MenuStore();
  // The choice is saved for locked zones too, so the next start opens on the same one.
  if (store) {
    store->SetZonePlayWith(zone.zoneID);
    store->SaveData();
  }
  const bool owned = store && store->CheckOwnedZone(zone.zoneID);
  for (auto* o : {&buttonPlay, &leftButtons, &weatherButton})
    SetOn(*o, owned);
  SetOn(panelFence, !owned);
  SetOn(antorchaGo, !owned);
  if (!owned) {
    if (fenceIcon) fenceIcon->sprite = ZoneIconSprite(zone);
    UpdateBuyButtons();
    UpdateFencePose();
    UpdateBadges();
  }
  // Tests the index and the pointer, so a zone missing from a short list counts as not owned and
  // its lock stays on.
  auto ownedAt = [&](size_t i) {
    return store && i < array_zonesInfo.size() && array_zonesInfo[i] &&
           store->CheckOwnedZone(array_zonesInfo[i]->zoneID);
  };
  // The positions are those in array_zonesInfo, counted from 0: entries 1 and 2 must both be owned
  // to lift lockVelo, and entry 3 to lift lockRex.
  SetOn(lockVelo, !(ownedAt(1) && ownedAt(2)));
  SetOn(lockRex, !ownedAt(3));
  if (owned) {
    if (globalColorsRef) globalColorsRef->SetGlobalColor();
    if (jiggleRef) jiggleRef->StartJiggle();
  } else {
    if (globalColorsRef) globalColorsRef->SetCustomColor(levelLockedTimeSo);
    if (jiggleRef) jiggleRef->StopJiggle();
  }
}

// Entries are matched by zoneOrder, not by the zone's position in array_zonesInfo, so these three
// lists must be arranged by that order.
void UUiZoneUnlock::ShowScenery(const ZonesSO& zone) {
  for (auto* list : {&array_zonesStartRooms, &array_zonesGlows})
    for (size_t i = 0; i < list->size(); ++i)
      SetOn((*list)[i], static_cast<int>(i) == zone.zoneOrder);
  for (size_t i = 0; i < array_zonesButtons.size(); ++i)
    if (engine::Image* b = array_zonesButtons[i].get())
      b->color = static_cast<int>(i) == zone.zoneOrder ? spriteButtonSelected : spriteButtonNormal;
}

void UUiZoneUnlock::UpdateBuyButtons() {
  struct View {
    engine::Ref<engine::GameObject>* panel;
    std::vector<engine::Ref<engine::GameObject>>* lights;
    engine::Ref<engine::Text>* price;
    engine::Ref<engine::Image>* icon;
    int* nextPrice;
  } views[3] = {
      {&panelBuyLeft, &array_lightsLeft, &priceText_Left, &imageCoinAmbar_Left, &auto_priceLeft},
      {&panelBuyMid, &array_lightsMid, &priceText_Mid, &imageCoinAmbar_Mid, &auto_priceMid},
      {&panelBuyRight, &array_lightsRight, &priceText_Right, &imageCoinAmbar_Right,
       &auto_priceRight}};
  const auto parts = Parts();
  for (int p = 0; p < 3; ++p) {
    const Part& part = parts[p];
    View& v = views[p];
    for (auto& light : *v.lights)
      SetOn(light, false);
    const int steps = Steps(*part.prices, *part.currencies);
    if (part.level >= steps) {
      SetOn(*v.panel, false);
      continue;
    }
    SetOn(*v.panel, true);
    *v.nextPrice = (*part.prices)[part.level];
    if (*v.price) (*v.price)->text = engine::FormatThousands(*v.nextPrice);
    if (*v.icon)
      (*v.icon)->sprite = IsCoins((*part.currencies)[part.level]) ? spriteCoin : spriteAmbar;
    for (int i = 0; i < part.level && i < static_cast<int>(v.lights->size()); ++i)
      SetOn((*v.lights)[i], true);
  }
}

void UUiZoneUnlock::UpdateFencePose() {
  const auto parts = Parts();
  // Levels are capped at their step counts, so the bar cannot pass full. With 2, 1 and 0 bought of
  // 9 steps it stands at 3 / 9, about 0.33.
  int bought = 0;
  for (const Part& p : parts)
    bought += std::min(p.level, Steps(*p.prices, *p.currencies));
  const int total = TotalSteps();
  if (fillbarMain) fillbarMain->SetFillAmount(total > 0 ? float(bought) / float(total) : 0.0f);
  for (auto [tweens, level] : {std::pair{&array_tweensFenceLeft, auto_levelLeft},
                               std::pair{&array_tweensFenceRight, auto_levelRight}}) {
    // A side with steps left is posed at the start of its next tween: level 1 samples tween 1 at
    // 0. From level 3 on, the third tween is held at its end instead.
    if (level >= 3 && tweens->size() >= 3) {
      if (engine::Tween* t = (*tweens)[2].get()) t->Sample(1);
    } else if (level >= 0 && level < static_cast<int>(tweens->size())) {
      if (engine::Tween* t = (*tweens)[level].get()) t->Sample(0);
    }
  }
  // The bars and their tweens go back before the bought bars are hidden; otherwise bars hidden for
  // another zone would stay hidden. Level 2 hides bars 0 and 1.
  for (auto& bar : array_barsFence)
    SetOn(bar, true);
  for (auto& t : array_tweensMidbars)
    if (t) t->Sample(0);
  for (int i = 0; i < auto_levelMid && i < static_cast<int>(array_barsFence.size()); ++i)
    SetOn(array_barsFence[i], false);
}

// A badge means the next step can be paid now; a balance equal to the price is enough, as in Pay,
// and a finished part gets none.
void UUiZoneUnlock::UpdateBadges() {
  MyObscuredPrefs* store = MenuStore();
  const int coins = store ? store->CheckItemsCoins() : 0;
  const int ambars = store ? store->CheckItemsAmbars() : 0;
  const auto parts = Parts();
  for (int p = 0; p < 3; ++p) {
    const Part& part = parts[p];
    bool on = false;
    if (part.level < Steps(*part.prices, *part.currencies)) {
      const int price = (*part.prices)[part.level];
      on = (IsCoins((*part.currencies)[part.level]) ? coins : ambars) >= price;
    }
    SetOn(array_levelUpIcons[p], on);
  }
}

// Takes the price from the store and returns whether it did; saving is left to the caller. The
// balance is written before UpdateMenuCoins or UpdateMenuAmbars, because the roll reads its target
// from the store. An unknown currency, like a short balance, returns false and changes nothing.
bool UUiZoneUnlock::Pay(const std::string& currency, int price) {
  MyObscuredPrefs* store = MenuStore();
  if (!store) return false;
  const std::string lower = Lower(currency);
  UUiTop* top = MainMenuTop.get();
  if (lower == "coins" && store->CheckItemsCoins() >= price) {
    store->SetTheCs(store->CheckItemsCoins() - price);
    if (top) {
      top->PlayBoingCoins();
      top->PlaySpendCoins();
      top->UpdateMenuCoins();
    }
    return true;
  }
  if (lower == "ambars" && store->CheckItemsAmbars() >= price) {
    store->SetTheAs(store->CheckItemsAmbars() - price);
    if (top) {
      top->PlayBoingAmbars();
      top->PlaySpendAmbars();
      top->UpdateMenuAmbars();
    }
    return true;
  }
  return false;
}

// Buys the next step of one part. The order is pay, raise the level, set ownership, save, then
// animate, so the purchase is already saved when the animation begins.
void UUiZoneUnlock::OnClickUnlockZone(const std::string& part) {
  if (!auto_currentZonesInfo) return;
  const int index = part == "left" ? 0 : part == "mid" ? 1 : part == "right" ? 2 : -1;
  if (index < 0) return;
  const Part p = Parts()[index];
  // A finished part ignores the press, which also keeps the two lookups below from running past
  // the lists.
  if (p.level >= Steps(*p.prices, *p.currencies)) return;
  auto_paymentType = (*p.currencies)[p.level];
  auto_priceToCharge = (*p.prices)[p.level];
  auto& tweens = index == 0   ? array_tweensFenceLeft
                 : index == 1 ? array_tweensMidbars
                              : array_tweensFenceRight;
  // The tween index is the level before the purchase, so the first step plays tween 0. A step
  // without a tween gets an empty reference and the chain skips ahead.
  engine::Ref<engine::Tween> stepTween =
      p.level < static_cast<int>(tweens.size()) ? tweens[p.level] : engine::Ref<engine::Tween>();

  if (!Pay(auto_paymentType, auto_priceToCharge)) {
    PlayRunSound(clipError);
    if (UiMoreCoins* popup = moreCoinsPanel.get()) {
      // The pop-up is told its currency before it shows.
      popup->SetMoreCoinsInfo(Lower(auto_paymentType).find("coins") != std::string::npos
                                  ? UiMoreCoins::ItemType::Coins
                                  : UiMoreCoins::ItemType::Ambars);
      popup->gameObject().SetActive(true);
    }
    return;
  }

  // Not tested for null: Pay returned true, which it does only with a store.
  MyObscuredPrefs* store = MenuStore();
  // Stays on through the whole chain until RestartFence switches it off, so a chain that broke off
  // would leave it on.
  SetOn(panelTouchProtector, true);
  const std::string& id = auto_currentZonesInfo->zoneID;
  if (index == 0) {
    auto_levelLeft = store->CheckZoneLevelLeft(id) + 1;
    store->SetZoneLevelLeft(id, auto_levelLeft);
  } else if (index == 1) {
    auto_levelMid = store->CheckZoneLevelMid(id) + 1;
    store->SetZoneLevelMid(id, auto_levelMid);
  } else {
    auto_levelRight = store->CheckZoneLevelRight(id) + 1;
    store->SetZoneLevelRight(id, auto_levelRight);
  }
  auto_isFinalOpen = auto_levelLeft + auto_levelMid + auto_levelRight >= TotalSteps();
  if (auto_isFinalOpen) store->SetOwnedZone(id, true);
  store->SaveData();

  const int total = TotalSteps();
  const int bought = auto_levelLeft + auto_levelMid + auto_levelRight;
  // The bar runs over this one step: the fourth of 9 goes from 3 / 9 to 4 / 9.
  auto_fillStartValue = total > 0 ? float(bought - 1) / float(total) : 0.0f;
  auto_fillEndValue = total > 0 ? float(bought) / float(total) : 0.0f;
  if (index == 1) {
    auto_midbarsTweenToPlay = stepTween;
    Anim_1_Bars();
  } else {
    auto_fenceTweenToPlay = stepTween;
    Anim_1_Fence();
  }
}

// When a tween is set, this returns with it playing, and the tween's end has to call the next
// link; without one the link is called directly. The later links follow the same rule.
void UUiZoneUnlock::Anim_1_Fence() {
  PlayRunSound(clipAnimFenceMoving);
  if (auto_fenceTweenToPlay)
    auto_fenceTweenToPlay->PlayForward();
  else
    Anim_2_FillBar();  // no animation for this step: the chain goes on
}

void UUiZoneUnlock::Anim_1_Bars() {
  PlayRunSound(clipAnimFenceMoving);
  if (auto_midbarsTweenToPlay)
    auto_midbarsTweenToPlay->PlayForward();
  else
    Anim_2_FillBar();
}

void UUiZoneUnlock::Anim_2_FillBar() {
  PlayRunSound(clipBarFill);
  engine::Tween* fill = tweenFillbarPlaca.get();
  if (!fill) {
    Anim_3_LevelUp();
    return;
  }
  if (auto* track = fill->FindTrack<engine::FillTrack>()) {
    track->from = auto_fillStartValue;
    track->to = auto_fillEndValue;
  }
  fill->PlayForward();
}

void UUiZoneUnlock::Anim_3_LevelUp() {
  if (MyAchievementsHelper* rules = MenuAchievements()) rules->CheckLevelUp();
  if (MainMenuTop) MainMenuTop->UpdateMultiplier();
  PlayRunSound(clipLevelUp);
  if (tweenBounceDown)
    tweenBounceDown->PlayForward();
  else
    Anim_4_FinalRotation();
}

void UUiZoneUnlock::Anim_4_FinalRotation() {
  if (!auto_isFinalOpen) {
    RestartFence();
    return;
  }
  PlayRunSound(clipAnimIconRotation);
  if (tweenFinalRotation)
    tweenFinalRotation->PlayForward();
  else
    Anim_5_FinalOpen();
}

void UUiZoneUnlock::Anim_5_FinalOpen() {
  if (!auto_isFinalOpen) {
    RestartFence();
    return;
  }
  PlayRunSound(clipUnlock);
  if (psUnlock) psUnlock->Play();
  if (tweenFinalOpen)
    tweenFinalOpen->PlayForward();
  else
    RestartFence();
}

// Closes the chain whichever way it ended. The final tweens are rewound so the next locked zone
// does not inherit the opened pose, and OnClickZone comes last to read the new levels and
// ownership and redraw.
void UUiZoneUnlock::RestartFence() {
  for (auto* t : {tweenFinalRotation.get(), tweenFinalOpen.get()})
    if (t) t->Sample(0);
  SetOn(panelTouchProtector, false);
  if (myLowLevelsUpChecker) myLowLevelsUpChecker->CheckAllLevelUpButtons();
  if (auto_currentZonesInfo) OnClickZone(auto_currentZonesInfo->zoneID);
}

// ---- Badge strip ----------------------------------------------------------------------------

void MyLevelUpChecker::CheckAllLevelUpButtons() {
  // Off first, because Evaluate can switch a badge on but not off.
  for (ZoneEntry* e : {&zoneBrachi, &zoneDilo, &zoneVelo, &zoneRex})
    if (e->levelUpIcon) e->levelUpIcon->SetActive(false);
  MyObscuredPrefs* store = MenuStore();
  if (!store) return;
  CheckIfLevelUp(zoneBrachi);
  CheckIfLevelUp(zoneDilo);
  // A badge waits for the zones before it: zoneVelo needs both qz1_brachi and qz1_dilo, zoneRex
  // needs qz1_velo.
  if (store->CheckOwnedZone("qz1_brachi") && store->CheckOwnedZone("qz1_dilo"))
    CheckIfLevelUp(zoneVelo);
  if (store->CheckOwnedZone("qz1_velo")) CheckIfLevelUp(zoneRex);
}

void MyLevelUpChecker::CheckIfLevelUp(ZoneEntry& entry) {
  MyObscuredPrefs* store = MenuStore();
  if (!store || !entry.zone) return;
  const ZonesSO& z = *entry.zone;
  if (store->CheckOwnedZone(z.zoneID)) {
    if (entry.levelUpIcon) entry.levelUpIcon->SetActive(false);
    return;
  }
  auto_currentCoins = store->CheckItemsCoins();
  auto_currentAmbars = store->CheckItemsAmbars();
  entry.auto_zoneLevels = {store->CheckZoneLevelLeft(z.zoneID), store->CheckZoneLevelMid(z.zoneID),
                           store->CheckZoneLevelRight(z.zoneID)};
  entry.auto_zonePrices.clear();
  entry.auto_zonePayTypes.clear();
  const std::pair<const std::vector<int>*, const std::vector<std::string>*> parts[3] = {
      {&z.zonePriceLeft, &z.priceTypeLeft},
      {&z.zonePrice, &z.priceType},
      {&z.zonePriceRight, &z.priceTypeRight}};
  for (int p = 0; p < 3; ++p) {
    const int level = entry.auto_zoneLevels[p];
    // Finished parts are skipped, so the price list can hold fewer than three entries and its
    // index is not the part's.
    if (level >= Steps(*parts[p].first, *parts[p].second)) continue;
    entry.auto_zonePrices.push_back((*parts[p].first)[level]);
    entry.auto_zonePayTypes.push_back((*parts[p].second)[level]);
    // One affordable part is enough to light the zone's badge; the parts after it do not clear it.
    Evaluate((*parts[p].second)[level], (*parts[p].first)[level], entry.levelUpIcon.get());
  }
}

void MyLevelUpChecker::Evaluate(const std::string& currency, int price, engine::GameObject* badge) {
  if (!badge) return;
  const std::string lower = Lower(currency);
  if ((lower == "coins" && auto_currentCoins >= price) ||
      (lower == "ambars" && auto_currentAmbars >= price))
    badge->SetActive(true);
}
