/*
 * Lets the player switch weathers on and off, and draws the travel map's icons by zone ownership.
 * The weather list is read from the game manager when the menu is enabled; a press changes one
 * entry, redraws the options and writes the list back. The map side asks the save store for
 * ownership at each call. MapUpdate turns on one map and, for the first, has HideIcons collect the
 * icon images before QZ1ZoneUpdate tints them and turns on those that belong to the zone.
 */
#include "game/screens/UiWeatherMenu.h"

#include "engine/tweens/Tween.h"
#include "engine/ui/Image.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/foundation/WaitExtansion.h"
#include "game/screens/MenuServices.h"
#include "game/world/myEnvironmentColors.h"

// ---- Weather menu -------------------------------------------------------------------------------

void UiWeatherMenu::OnWake() {
  states.assign(weatherOptions.size(), 1);
}

void UiWeatherMenu::OnEnable() {
  // A size mismatch, such as options added after OnWake, restarts with every weather on before the
  // stored flags are copied over.
  if (states.size() != weatherOptions.size()) states.assign(weatherOptions.size(), 1);
  if (GameManager* gm = GameManager::instance.get())
    for (size_t i = 0; i < states.size() && i < gm->array_GlobalWeatherValue.size(); ++i)
      states[i] = gm->array_GlobalWeatherValue[i];
  EnsureAtLeastOne();
  UpdateVisuals();
}

void UiWeatherMenu::EnsureAtLeastOne() {
  if (!states.empty() && CountEnabled() == 0) states[0] = 1;
}

int UiWeatherMenu::CountEnabled() const {
  int n = 0;
  for (int s : states)
    n += s == 1 ? 1 : 0;
  return n;
}

void UiWeatherMenu::UpdateVisuals() {
  for (size_t i = 0; i < weatherOptions.size() && i < states.size(); ++i) {
    WeatherOption& o = weatherOptions[i];
    const bool on = states[i] == 1;
    const engine::Vec4 c = on ? o.enabledColor : disabledColor;
    if (o.previewImage) o.previewImage->color = c;
    if (o.buttonImage) o.buttonImage->color = c;
    if (o.checkmark) o.checkmark->SetActive(on);
  }
}

void UiWeatherMenu::OnWeatherClicked(int index) {
  if (index < 0 || index >= static_cast<int>(states.size())) return;
  // The last enabled weather cannot be switched off: with states 1, 0, 0 a press on index 0 finds
  // a count of 1 and leaves it on.
  if (states[index] != 1)
    states[index] = 1;
  else if (CountEnabled() > 1)
    states[index] = 0;
  EnsureAtLeastOne();
  UpdateVisuals();
  SaveStates();
}

void UiWeatherMenu::SaveStates() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  // The shorter list sets how many flags are written, and any state other than 1 is stored as 0.
  for (size_t i = 0; i < states.size() && i < gm->array_GlobalWeatherValue.size(); ++i)
    gm->array_GlobalWeatherValue[i] = states[i] == 1 ? 1 : 0;
  gm->SetGlobalWeather();
}

void UiWeatherMenu::PlayWeatherChanger() {
  if (weatherChanger) weatherChanger->SetActive(true);
  if (tweenWeatherChanger) tweenWeatherChanger->PlayForward();
  WaitExtansion::Wait(this, 1, [this] {
    if (golbalColorsRef) golbalColorsRef->SetGlobalColor();
  });
}

// ---- Travel map ---------------------------------------------------------------------------------

void UUiTravelMap::StartTraveling(int origin, int destination) {
  MyObscuredPrefs* store = MenuStore();
  for (index = 0; index < static_cast<int>(array_zonesQz1.size()); ++index) {
    if (index >= static_cast<int>(array_mapIconsQz1.size()) || !array_mapIconsQz1[index]) continue;
    // Without a save store each zone counts as locked, so its icon gets alpha 130/255, about 0.51.
    const bool owned =
        store && array_zonesQz1[index] && store->CheckOwnedZone(array_zonesQz1[index]->zoneID);
    array_mapIconsQz1[index]->color = engine::Vec4(1, 1, 1, owned ? 1.0f : 130 / 255.0f);
  }
  // An index out of range gives a null sprite, which replaces the picture left from an earlier
  // trip.
  auto picture = [this](int i) {
    return i >= 0 && i < static_cast<int>(array_zonesSprites.size()) ? array_zonesSprites[i]
                                                                     : nullptr;
  };
  if (imageOrigin) imageOrigin->sprite = picture(origin);
  if (imageDestination) imageDestination->sprite = picture(destination);
}

void UiMapUpdater::MapUpdate(int map, const std::string& zoneId) {
  // All maps go off first, so an index out of range leaves none showing.
  for (auto& m : array_maps)
    if (m) m->SetActive(false);
  if (map < 0 || map >= static_cast<int>(array_maps.size())) return;
  if (array_maps[map]) array_maps[map]->SetActive(true);
  if (map == 0) {
    HideIcons(0);
    QZ1ZoneUpdate(zoneId);
  }
}

void UiMapUpdater::HideIcons(int map) {
  const std::vector<engine::Ref<engine::GameObject>>* sets[3] = {
      &array_iconsMapQz1, &array_iconsMapQz2, &array_iconsMapQz3};
  if (map < 0 || map > 2) return;
  // The list is rebuilt per call and skips null icons, so its positions need not match those of
  // the icon list.
  array_Qz1AutoImages.clear();
  for (const auto& icon : *sets[map]) {
    if (!icon) continue;
    array_Qz1AutoImages.emplace_back(icon->GetComponent<engine::Image>());
    icon->SetActive(false);
  }
}

void UiMapUpdater::QZ1ZoneUpdate(const std::string& zoneId) {
  // Each call starts from an empty list and reads the zones owned now.
  MyObscuredPrefs* store = MenuStore();
  // Slots 0 to 2 are fixed as owned and the four zones follow at 3 to 6, the same order the icons
  // use.
  array_Qz1AutoBools.assign(3, true);
  for (const char* zone : {"qz1_brachi", "qz1_dilo", "qz1_velo", "qz1_rex"})
    array_Qz1AutoBools.push_back(store && store->CheckOwnedZone(zone));
  for (auto& image : array_Qz1AutoImages)
    if (image) image->color = engine::Vec4(1, 1, 225 / 255.0f, 0.5f);
  auto show = [this](size_t i) {
    if (i >= array_iconsMapQz1.size() || !array_iconsMapQz1[i]) return;
    array_iconsMapQz1[i]->SetActive(true);
    // Only the alpha changes here, which keeps the tint set above: 1 for an owned slot, 0.5 for a
    // locked one.
    if (auto* image = array_iconsMapQz1[i]->GetComponent<engine::Image>())
      image->color.w = i < array_Qz1AutoBools.size() && array_Qz1AutoBools[i] ? 1.0f : 0.5f;
  };
  if (zoneId == "qz1_valley") {
    for (size_t i = 0; i < array_iconsMapQz1.size(); ++i)
      show(i);
    return;
  }
  const char* zones[4] = {"qz1_brachi", "qz1_dilo", "qz1_velo", "qz1_rex"};
  // The zone icons start at 3, so qz1_velo, entry 2, turns on icon 5; an id that matches none
  // turns on nothing.
  for (size_t z = 0; z < 4; ++z)
    if (zoneId == zones[z]) show(3 + z);
}
