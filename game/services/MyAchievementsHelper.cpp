/*
 * Matches game progress against configured lists and passes the ids that qualify to the
 * game-services component. ConfiguredRules gathers the JSON, Configure turns it into parallel id
 * and threshold lists, and the checks walk those lists. Until the lists are filled, the checks
 * find nothing to unlock. No check remembers what it has unlocked, so an id is passed on again
 * each time its condition holds.
 */
#include "game/services/MyAchievementsHelper.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/services/Brimo_GameServices.h"
#include "sdk/ServiceConfig.h"

namespace {

// Looked up on each call; null when there is no game manager or it has no save store.
MyObscuredPrefs* Prefs() {
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->obscuredPrefsRef.get() : nullptr;
}

// Reads one list and drops entries of the wrong type, so the result can be shorter than its
// source: thresholds [10, "20"] yield one value. Configure then sees two ids against one threshold
// and leaves the family out. A missing family or field gives an empty list.
template <class T>
std::vector<T> ListOf(const nlohmann::json& rules, const char* family, const char* field) {
  std::vector<T> out;
  if (!rules.is_object() || !rules.contains(family)) return out;
  const nlohmann::json& list = rules[family].value(field, nlohmann::json::array());
  for (const auto& v : list) {
    if constexpr (std::is_same_v<T, int>) {
      if (v.is_number_integer()) out.push_back(v.get<int>());
    } else {
      if (v.is_string()) out.push_back(v.get<std::string>());
    }
  }
  return out;
}

}  // namespace

void MyAchievementsHelper::Unlock(const std::string& id) {
  if (Brimo_GameServices* services = gameServicesRef.get()) services->UnlockAchievement(id);
}

void MyAchievementsHelper::CheckThresholds(const std::vector<std::string>& ids,
                                           const std::vector<int>& thresholds, int value) {
  // Every threshold reached is passed on, not just the highest: with thresholds 100, 500 and 1000,
  // a value of 600 unlocks the first two ids. The order of the list therefore does not matter.
  const size_t n = std::min(ids.size(), thresholds.size());
  for (size_t i = 0; i < n; ++i)
    if (value >= thresholds[i]) Unlock(ids[i]);
}

void MyAchievementsHelper::CheckPaddocksOwner(const std::string& zoneId) {
  auto it = std::find_if(array_zonesSo.begin(), array_zonesSo.end(),
                         [&](const ZonesSO* z) { return z && z->zoneID == zoneId; });
  if (it == array_zonesSo.end()) return;
  const size_t index = size_t(it - array_zonesSo.begin());
  if (index >= array_paddocksOwnerIds.size()) return;
  // The first zone is settled before the save store is looked up, so it needs neither a store nor
  // a record of ownership.
  if (index == 0) {
    Unlock(array_paddocksOwnerIds[0]);
    return;
  }
  MyObscuredPrefs* prefs = Prefs();
  if (prefs && prefs->CheckOwnedZone(zoneId)) Unlock(array_paddocksOwnerIds[index]);
}

void MyAchievementsHelper::CheckLevelUp() {
  MyObscuredPrefs* prefs = Prefs();
  if (!prefs) return;
  auto_currentMultiplier = prefs->CheckMultiplier();
  CheckThresholds(array_levelUpIds, array_levelsToReach, auto_currentMultiplier);
}

void MyAchievementsHelper::CheckTeamPlayer() {
  MyObscuredPrefs* prefs = Prefs();
  if (!prefs) return;
  // Counted afresh from the save store each time, so the number cannot drift from what is owned.
  auto_counterOwnedPlayers =
      int(std::count_if(array_playersSo.begin(), array_playersSo.end(), [&](const PlayersSO* p) {
        return p && prefs->CheckPlayerOwned(p->playerID);
      }));
  CheckThresholds(array_teamPlayerIds, array_playersToReach, auto_counterOwnedPlayers);
}

void MyAchievementsHelper::CheckScoreMaster(int score) {
  CheckThresholds(array_scoreMasterIds, array_scoreToReach, score);
}
void MyAchievementsHelper::CheckDistanceRunner(int distance) {
  CheckThresholds(array_distanceRunnerIds, array_distanceToReach, distance);
}
void MyAchievementsHelper::CheckCoinCollector(int coins) {
  CheckThresholds(array_coinsCollectorIds, array_coinsToReach, coins);
}
void MyAchievementsHelper::CheckGuardsNeutralizer(int guards) {
  CheckThresholds(array_guardsNeutralizerIds, array_guardsToReach, guards);
}
void MyAchievementsHelper::CheckPaddocksVisitor(int levels) {
  CheckThresholds(array_paddocksVisitorIds, array_paddocksToReach, levels);
}

void MyAchievementsHelper::CheckGameChanger(const std::string& levelType) {
  static const char* const kTypes[3] = {"normal", "stampede", "boss"};
  // The position in kTypes picks the id: "boss" is index 2 and does nothing when fewer than three
  // ids are configured.
  for (size_t i = 0; i < 3; ++i)
    if (levelType == kTypes[i] && i < array_gameChangerIds.size()) Unlock(array_gameChangerIds[i]);
}

void MyAchievementsHelper::Configure(const nlohmann::json& rules) {
  const CatalogueAssets& catalogue = CatalogueAssets::Main();
  // Pairs a configuration name with pointers to the member lists it fills, so one loop can load
  // and check these families alike.
  struct Family {
    const char* name;
    std::vector<std::string>* ids;
    std::vector<int>* thresholds;
  };
  const Family families[] = {
      {"level_up", &array_levelUpIds, &array_levelsToReach},
      {"team_player", &array_teamPlayerIds, &array_playersToReach},
      {"score_master", &array_scoreMasterIds, &array_scoreToReach},
      {"distance_runner", &array_distanceRunnerIds, &array_distanceToReach},
      {"coins_collector", &array_coinsCollectorIds, &array_coinsToReach},
      {"guards_neutralizer", &array_guardsNeutralizerIds, &array_guardsToReach},
      {"paddocks_visitor", &array_paddocksVisitorIds, &array_paddocksToReach}};
  for (const Family& f : families) {
    *f.ids = ListOf<std::string>(rules, f.name, "ids");
    *f.thresholds = ListOf<int>(rules, f.name, "thresholds");
    // Ids and thresholds are matched by position, so with unequal lengths there is no telling
    // which entry is missing.
    if (f.ids->size() != f.thresholds->size()) {
      engine::LogWarning("Achievements: the family \"{}\" has {} ids and {} thresholds; left out",
                         f.name, f.ids->size(), f.thresholds->size());
      f.ids->clear();
      f.thresholds->clear();
    }
  }
  array_paddocksOwnerIds = ListOf<std::string>(rules, "paddocks_owner", "ids");
  array_zonesSo.clear();
  // A zone the catalogue does not know is skipped, which would shift later zones onto the wrong
  // ids. The size test below catches this: five ids with one unknown zone make 5 against 4, and
  // both lists are emptied.
  for (const std::string& zone : ListOf<std::string>(rules, "paddocks_owner", "zones"))
    if (const ZonesSO* z = catalogue.FindZone(zone)) array_zonesSo.push_back(z);
  if (array_zonesSo.size() != array_paddocksOwnerIds.size()) {
    engine::LogWarning("Achievements: {} zone-owner ids for {} known zones; left out",
                       array_paddocksOwnerIds.size(), array_zonesSo.size());
    array_paddocksOwnerIds.clear();
    array_zonesSo.clear();
  }
  array_playersSo.clear();
  // Stores pointers into the catalogue's own list, so its elements must stay in place while this
  // component uses them.
  for (const PlayersSO& p : catalogue.players)
    array_playersSo.push_back(&p);
  // No length check is needed here, because CheckGameChanger tests the index before using an id.
  array_gameChangerIds = ListOf<std::string>(rules, "game_changer", "ids");
}

nlohmann::json MyAchievementsHelper::ConfiguredRules() {
  static const char* const kFamilies[] = {
      "paddocks_owner",     "level_up",         "team_player",
      "score_master",       "distance_runner",  "coins_collector",
      "guards_neutralizer", "paddocks_visitor", "game_changer"};
  nlohmann::json rules = nlohmann::json::object();
  // Tries every field for every family, with keys such as native.rules.level_up.ids. Whatever is
  // not an array is left out, and ListOf later reads the gap as an empty list.
  for (const char* family : kFamilies)
    for (const char* field : {"ids", "thresholds", "zones"}) {
      nlohmann::json list =
          sdk::ServiceConfig::GetJson(std::string("native.rules.") + family + "." + field);
      if (list.is_array()) rules[family][field] = std::move(list);
    }
  return rules;
}

MyAchievementsHelper* AchievementsOf() {
  GameManager* gm = GameManager::instance.get();
  // The cast also gives null when the manager's reference holds a component of another type.
  return gm ? dynamic_cast<MyAchievementsHelper*>(gm->achievementsManagerRef.get()) : nullptr;
}
