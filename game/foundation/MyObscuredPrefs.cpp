/*
 * Keeps the player's progress in a typed save file and copies it to a cloud key-value store as one
 * JSON record. The accessors build a key with SaveKey and go straight to the file; SaveData writes
 * the file out and then tries to push the record. In the other direction LoadFromCloud parses the
 * cloud's record and Overwrite writes its clamped values into the file. A data wipe that could not
 * reach the cloud leaves a flag in the file, which holds back pushes and restores until the wipe
 * is done.
 */
#include "game/foundation/MyObscuredPrefs.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/PlainSettings.h"
#include "engine/storage/TypedStore.h"
#include "game/foundation/SaveKeys.h"

namespace {

// The goat is left out because it is owned from the start, so counts made from this list begin at
// 1.
constexpr std::array<const char*, 9> kBuyableCharacters = {
    "bull", "pig", "deer", "ranger", "mira", "oren", "compi", "dilo", "velo"};
constexpr std::array<const char*, 4> kBuyableZones = {"qz1_brachi", "qz1_dilo", "qz1_velo",
                                                      "qz1_rex"};
// The goat has skins although it cannot be bought, so this is not a part of the list of buyable
// characters. The characters in the next list wear gear instead.
constexpr std::array<const char*, 7> kSkinCharacters = {"goat",  "bull", "pig", "deer",
                                                        "compi", "dilo", "velo"};
constexpr std::array<const char*, 3> kGearCharacters = {"ranger", "mira", "oren"};
// Slots are numbered 0 to 3, for equipped skins as well as for gear.
constexpr int kSlots = 4;
constexpr const char* kNotConnected = "Not connected to cloud";

}  // namespace

engine::TypedStore& MyObscuredPrefs::file() const {
  // Looked up on first use, so the accessors also work before OnWake has run.
  if (!file_) file_ = &engine::TypedStore::Main();
  return *file_;
}

int MyObscuredPrefs::AddToCount(int total, int amount) {
  // The sum is made in 64 bits because two large ints could overflow before the clamp sees them. A
  // total of 5 with an amount of -8 gives 0.
  const long long sum = static_cast<long long>(total) + amount;
  return static_cast<int>(std::clamp<long long>(sum, 0, maxCount));
}

// ---- Lifecycle -------------------------------------------------------------------------------

void MyObscuredPrefs::OnWake() {
  file();  // opens and loads the save file
  // A store set through SetCloudStore before waking is kept, even a null one, which leaves the
  // component without a cloud.
  if (!cloudChosen_) cloud_ = CloudKeyValue::Current();
  SubscribeCloud();
}

void MyObscuredPrefs::OnStart() {
  SetGameStartValues();
  // A cloud that was available before the listener was added may send no change event, so a wipe
  // left over from an earlier run is tried here too.
  FinishPendingCloudWipe();
}

void MyObscuredPrefs::OnDestroy() {
  // The listener captures this component, and the shared store may outlive it, so the listener has
  // to go first.
  UnsubscribeCloud();
}

void MyObscuredPrefs::SetCloudStore(std::shared_ptr<ICloudKeyValueStore> store) {
  // The token belongs to the old store, so the listener is removed before cloud_ changes. If the
  // component has not woken yet, OnWake subscribes to the new store.
  UnsubscribeCloud();
  cloud_ = std::move(store);
  cloudChosen_ = true;
  if (woken()) SubscribeCloud();
}

void MyObscuredPrefs::SubscribeCloud() {
  // A token other than zero means that a listener is registered; a second call adds none.
  if (!cloud_ || availabilityToken_) return;
  availabilityToken_ = cloud_->onAvailabilityChanged.AddListener([this](bool available) {
    if (available) FinishPendingCloudWipe();
  });
}

void MyObscuredPrefs::UnsubscribeCloud() {
  if (cloud_ && availabilityToken_)
    cloud_->onAvailabilityChanged.RemoveListener(availabilityToken_);
  availabilityToken_ = 0;
}

// ---- Reads and writes --------------------------------------------------------------------------

int MyObscuredPrefs::CheckItemsCoins() const {
  return file().GetInt(SaveKey(SaveValue::Coins), 0);
}
// Stores the number as it comes. The range from 0 to maxCount is kept by AddToCount and Overwrite,
// not by the setters.
void MyObscuredPrefs::SetTheCs(int cs) {
  file().SetInt(SaveKey(SaveValue::Coins), cs);
}
int MyObscuredPrefs::CheckItemsAmbars() const {
  return file().GetInt(SaveKey(SaveValue::Ambars), 0);
}
void MyObscuredPrefs::SetTheAs(int as) {
  file().SetInt(SaveKey(SaveValue::Ambars), as);
}
int MyObscuredPrefs::CheckRecordScore() const {
  return file().GetInt(SaveKey(SaveValue::RecordScore), 0);
}
void MyObscuredPrefs::SetRecordScore(int score) {
  file().SetInt(SaveKey(SaveValue::RecordScore), score);
}
int MyObscuredPrefs::CheckRecordMeters() const {
  return file().GetInt(SaveKey(SaveValue::RecordMeters), 0);
}
void MyObscuredPrefs::SetRecordMeters(int meters) {
  file().SetInt(SaveKey(SaveValue::RecordMeters), meters);
}
int MyObscuredPrefs::CheckRecordLevels() const {
  return file().GetInt(SaveKey(SaveValue::RecordLevels), 0);
}
void MyObscuredPrefs::SetRecordLevels(int levels) {
  file().SetInt(SaveKey(SaveValue::RecordLevels), levels);
}
int MyObscuredPrefs::CheckTotalDistanceRunned() const {
  return file().GetInt(SaveKey(SaveValue::TotalDistanceRunned), 0);
}
void MyObscuredPrefs::SetTotalDistanceRunned(int distance) {
  file().SetInt(SaveKey(SaveValue::TotalDistanceRunned), distance);
}
std::string MyObscuredPrefs::CheckZonePlayWith() const {
  return file().GetString(SaveKey(SaveValue::PlayWithZone), defaultZone);
}
void MyObscuredPrefs::SetZonePlayWith(const std::string& zone) {
  file().SetString(SaveKey(SaveValue::PlayWithZone), zone);
}
std::string MyObscuredPrefs::CheckCharPlayWith() const {
  return file().GetString(SaveKey(SaveValue::PlayWithChar), defaultChar);
}
void MyObscuredPrefs::SetCharPlayWith(const std::string& name) {
  file().SetString(SaveKey(SaveValue::PlayWithChar), name);
}
bool MyObscuredPrefs::CheckOwnedZone(const std::string& keyZone) const {
  return file().GetBool(SaveKey(SaveValue::ZoneOwned, keyZone), false);
}
void MyObscuredPrefs::SetOwnedZone(const std::string& keyZone, bool value) {
  file().SetBool(SaveKey(SaveValue::ZoneOwned, keyZone), value);
}
int MyObscuredPrefs::CheckZoneLevelLeft(const std::string& zone) const {
  // The setters store levels unchecked, so the limit is applied on reading: a stored 9 reads as 3
  // here and as 4 for the middle level.
  return std::clamp(file().GetInt(SaveKey(SaveValue::ZoneLevelLeft, zone), 0), 0, 3);
}
int MyObscuredPrefs::CheckZoneLevelMid(const std::string& zone) const {
  return std::clamp(file().GetInt(SaveKey(SaveValue::ZoneLevelMid, zone), 0), 0, 4);
}
int MyObscuredPrefs::CheckZoneLevelRight(const std::string& zone) const {
  return std::clamp(file().GetInt(SaveKey(SaveValue::ZoneLevelRight, zone), 0), 0, 3);
}
void MyObscuredPrefs::SetZoneLevelLeft(const std::string& zone, int level) {
  file().SetInt(SaveKey(SaveValue::ZoneLevelLeft, zone), level);
}
void MyObscuredPrefs::SetZoneLevelMid(const std::string& zone, int level) {
  file().SetInt(SaveKey(SaveValue::ZoneLevelMid, zone), level);
}
void MyObscuredPrefs::SetZoneLevelRight(const std::string& zone, int level) {
  file().SetInt(SaveKey(SaveValue::ZoneLevelRight, zone), level);
}
bool MyObscuredPrefs::CheckPlayerOwned(const std::string& playerId) const {
  return file().GetBool(SaveKey(SaveValue::PlayerOwned, playerId), false);
}
void MyObscuredPrefs::SetPlayerOwned(const std::string& playerId, bool value) {
  file().SetBool(SaveKey(SaveValue::PlayerOwned, playerId), value);
}

bool MyObscuredPrefs::CheckPlayerOwnedSkin(int skinCounter, const std::string& playerId) const {
  SaveValue v;
  // The order of the two operands matters: v is used only after SkinOwnedValue has accepted the
  // counter. A refused counter reads as not owned.
  return SkinOwnedValue(skinCounter, v) && file().GetBool(SaveKey(v, playerId), false);
}
void MyObscuredPrefs::SetPlayerOwnedSkin(int skinCounter, const std::string& playerId, bool value) {
  // A counter that SkinOwnedValue refuses writes nothing; the gear setters follow the same rule.
  if (SaveValue v; SkinOwnedValue(skinCounter, v)) file().SetBool(SaveKey(v, playerId), value);
}
int MyObscuredPrefs::CheckPlayerEquippedSkin(const std::string& playerId) const {
  return file().GetInt(SaveKey(SaveValue::SkinEquipped, playerId), 0);
}
void MyObscuredPrefs::SetPlayerEquippedSkin(const std::string& playerId, int skinNumber) {
  file().SetInt(SaveKey(SaveValue::SkinEquipped, playerId), skinNumber);
}
bool MyObscuredPrefs::CheckPlayerOwnedGear(int gearCounter, const std::string& playerId) const {
  SaveValue v;
  return GearOwnedValue(gearCounter, v) && file().GetBool(SaveKey(v, playerId), false);
}
void MyObscuredPrefs::SetPlayerOwnedGear(int gearCounter, const std::string& playerId, bool value) {
  if (SaveValue v; GearOwnedValue(gearCounter, v)) file().SetBool(SaveKey(v, playerId), value);
}
bool MyObscuredPrefs::CheckPlayerEquippedGear(int gearCounter, const std::string& playerId) const {
  SaveValue v;
  return GearEquippedValue(gearCounter, v) && file().GetBool(SaveKey(v, playerId), false);
}
void MyObscuredPrefs::SetPlayerEquippedGear(int gearCounter, const std::string& playerId,
                                            bool value) {
  if (SaveValue v; GearEquippedValue(gearCounter, v)) file().SetBool(SaveKey(v, playerId), value);
}

// Starts at 1 and adds the three clamped levels of each listed zone. A zone adds at most 3 + 4 + 3
// = 10, so the four zones bring the result to 41 at most.
int MyObscuredPrefs::CheckMultiplier() const {
  int level = 1;
  for (const char* zone : kBuyableZones)
    level += CheckZoneLevelLeft(zone) + CheckZoneLevelMid(zone) + CheckZoneLevelRight(zone);
  return level;
}

// Runs at start, after a restore and after a wipe. It only sets two ownership flags to true, so
// repeating it does no harm.
void MyObscuredPrefs::SetGameStartValues() {
  SetPlayerOwned(defaultChar, true);
  SetOwnedZone(defaultZone, true);
}

void MyObscuredPrefs::SaveData() {
  // A failed write is logged by the file itself and must not stop the cloud push.
  file().Save();
  SaveToCloud();
}

// ---- Cloud record -------------------------------------------------------------------------------

MyObscuredPrefs::PlayerData MyObscuredPrefs::BuildPlayerData() const {
  PlayerData d;
  PlayerData::ForEachField(d, [&](const char*, auto& member, const char* key) {
    using T = std::decay_t<decltype(member)>;
    if (!*key) return;  // the two selection strings stay empty
    // The member's type picks the matching read at compile time. A key absent from the file gives
    // 0 or false, so an empty save still yields a complete record.
    if constexpr (std::is_same_v<T, int>) member = file().GetInt(key, 0);
    if constexpr (std::is_same_v<T, bool>) member = file().GetBool(key, false);
  });
  return d;
}

void MyObscuredPrefs::SaveToCloud() {
  PlayerData record = BuildPlayerData();
  // Updated even when the push is skipped below, so it holds the last record built, which need not
  // be the one in the cloud.
  cloudStringData = record.ToJson();
  if (!CheckCloudAvailability()) return;
  // The wipe has to come first: it removes every cloud key, so a record pushed before it would be
  // lost as well.
  if (!FinishPendingCloudWipe()) return;
  // A late cloud answer, or an intro that ended before its restore, must not let a poorer
  // local save replace the player's richer cloud progress.
  // Once the device has chosen (restored, kept by the rule, kept by the player), its record is
  // the player's progress and replaces the cloud's.
  const std::string current = cloudRestoreDecided_ ? std::string() : cloud_->GetString(cloudKey);
  if (!current.empty()) {
    // Only a readable record with a strictly longer distance blocks the push. With 500 m on this
    // device, a cloud record of 501 m stops it, while one of 500 m is replaced.
    if (auto cloudRecord = PlayerData::FromJson(current);
        cloudRecord && cloudRecord->distanceRunned > record.distanceRunned) {
      engine::LogWarning(
          "Cloud save skipped: the cloud record has run {} m, this device only {} m; restore it "
          "from the cloud-save screen",
          cloudRecord->distanceRunned, record.distanceRunned);
      return;
    }
  }
  cloud_->SetString(cloudKey, cloudStringData);
}

bool MyObscuredPrefs::LoadFromCloud() {
  if (!CheckCloudAvailability()) {
    cloudConsole = kNotConnected;
    engine::LogInfo("{}", kNotConnected);
    downloadedPlayerData.reset();  // never let a later Overwrite apply an old record
    return false;
  }
  // Tried before the read, so that data the player has already wiped is not downloaded again.
  FinishPendingCloudWipe();
  downloadedPlayerData.reset();
  const std::string text = cloud_->GetString(cloudKey);
  if (!text.empty()) {
    std::string error;
    downloadedPlayerData = PlayerData::FromJson(text, &error);
    if (!downloadedPlayerData)
      engine::LogWarning("Cloud record under \"{}\" ignored: {}", cloudKey, error);
  }
  CalculateRestoreDataUi();
  // True says only that the cloud was available. With an empty or unreadable record
  // downloadedPlayerData stays empty, which callers can tell from the -2 of
  // GetCloudDistanceRunned.
  return true;
}

void MyObscuredPrefs::CalculateRestoreDataUi() {
  localCoins = CheckItemsCoins();
  localAmbars = CheckItemsAmbars();
  // The 1 stands for the character owned from the start; with the bull and the pig owned as well,
  // the count is 3.
  localPlayers = 1;
  for (const char* id : kBuyableCharacters)
    localPlayers += CheckPlayerOwned(id) ? 1 : 0;
  localZones = 1;
  for (const char* zone : kBuyableZones)
    localZones += CheckOwnedZone(zone) ? 1 : 0;
  if (downloadedPlayerData) {
    const PlayerData& d = *downloadedPlayerData;
    cloudCoins = d.coins;
    cloudAmbars = d.ambars;
    // Each owned flag adds 1 to the character owned from the start. The sum names its fields one
    // by one, so a character added to kBuyableCharacters needs a term here too, or the local and
    // cloud counts no longer compare.
    cloudPlayers = 1 + d.bullOwned + d.pigOwned + d.deerOwned + d.rangerOwned + d.miraOwned +
                   d.orenOwned + d.compiOwned + d.diloOwned + d.veloOwned;
    cloudZones = 1 + d.brachiZoneOwned + d.diloZoneOwned + d.veloZoneOwned + d.rexZoneOwned;
  }
  // Raised after the figures are set, so that listeners do not read a half-updated set, and also
  // when the cloud held no record.
  cloudSaveUiRefresh.Invoke();
}

void MyObscuredPrefs::Overwrite() {
  // While a wipe is pending, a record from the cloud may be the very data the player deleted, so
  // it must not be written back.
  if (!downloadedPlayerData || IsCloudWipePending()) return;
  // The limits are applied to a copy, so the downloaded record keeps the values the cloud sent.
  PlayerData d = *downloadedPlayerData;
  // Currencies and records stay within 0 … maxCount (a record near the largest integer would
  // overflow the next run's sums), equipped skins within their slots. Fence levels are kept
  // raw, as the record carries them; their reads clamp them.
  for (int* value :
       {&d.coins, &d.ambars, &d.recordScore, &d.recordMeters, &d.recordLevels, &d.distanceRunned})
    *value = std::clamp(*value, 0, maxCount);
  for (int* slot :
       {&d.goatSkinEquipped, &d.bullSkinEquipped, &d.pigSkinEquipped, &d.deerSkinEquipped,
        &d.compiSkinEquipped, &d.diloSkinEquipped, &d.veloSkinEquipped})
    *slot = std::clamp(*slot, 0, kSlots - 1);

  PlayerData::ForEachField(d, [&](const char*, const auto& member, const char* key) {
    using T = std::decay_t<decltype(member)>;
    // Fields without a key are the two selections; skipping them leaves the character and zone
    // chosen on this device in place.
    if (!*key) return;
    if constexpr (std::is_same_v<T, int>) file().SetInt(key, member);
    if constexpr (std::is_same_v<T, bool>) file().SetBool(key, member);
  });
  SetGameStartValues();
  // Has to follow the ownership writes, because it checks the selections against them. If this
  // device plays with the bull and the record does not own it, the selection goes back to the
  // default character.
  FallBackToOwnedItems();
  SetCloudRestoreDecided();
}

void MyObscuredPrefs::FallBackToOwnedItems() {
  // The goat and the first zone are owned from the start, whether or not the start values
  // have been written yet.
  const std::string character = CheckCharPlayWith();
  if (character != defaultChar && !CheckPlayerOwned(character)) SetCharPlayWith(defaultChar);
  const std::string zone = CheckZonePlayWith();
  if (zone != defaultZone && !CheckOwnedZone(zone)) SetZonePlayWith(defaultZone);
  for (const char* id : kSkinCharacters) {
    const int skin = CheckPlayerEquippedSkin(id);
    // Skin 0 is the fallback itself, so it is accepted without an ownership check.
    if (skin != 0 && !CheckPlayerOwnedSkin(skin, id)) SetPlayerEquippedSkin(id, 0);
  }
  // Gear has an equipped flag for each slot, where skins have a single number, so each slot is
  // checked alone and only unowned gear is taken off.
  for (const char* id : kGearCharacters)
    for (int slot = 0; slot < kSlots; ++slot)
      if (CheckPlayerEquippedGear(slot, id) && !CheckPlayerOwnedGear(slot, id))
        SetPlayerEquippedGear(slot, id, false);
}

int MyObscuredPrefs::GetCloudDistanceRunned() const {
  // The negative value marks a missing record and cannot be confused with a record that has run 0
  // m.
  return downloadedPlayerData ? downloadedPlayerData->distanceRunned : -2;
}

int MyObscuredPrefs::GetLocalDistanceRunned() const {
  return CheckTotalDistanceRunned();
}

bool MyObscuredPrefs::CheckCloudAvailability() const {
  return cloud_ && cloud_->IsAvailable();
}

bool MyObscuredPrefs::IsCloudWipePending() const {
  return file().GetBool(cloudWipePendingKey, false);
}

// Uses cloud_ without a null check; callers test CheckCloudAvailability first.
void MyObscuredPrefs::RemoveAllCloudKeys() {
  for (const std::string& key : cloud_->Keys())
    cloud_->Remove(key);
}

// Returns true when no wipe is outstanding, and false while one still waits for the cloud. It is
// tried at start, when the cloud becomes available, and before each push or download.
bool MyObscuredPrefs::FinishPendingCloudWipe() {
  if (!IsCloudWipePending()) return true;
  if (!CheckCloudAvailability()) return false;
  RemoveAllCloudKeys();
  // The flag goes only after the keys are removed, and the file is saved at once. If the program
  // ends in between, the saved flag remains and the wipe is simply repeated.
  file().DeleteKey(cloudWipePendingKey);
  file().Save();
  engine::LogInfo("Cloud data removed for the data wipe made while the cloud was unavailable");
  return true;
}

void MyObscuredPrefs::DeleteAllData() {
  engine::PlainSettings::DeleteAll();
  file().DeleteAll();
  // Dropped so that a later Overwrite cannot bring the deleted progress back from memory.
  downloadedPlayerData.reset();
  cloudRestoreDecided_ = false;  // the intro that follows chooses again
  // This comes after DeleteAll, which would otherwise remove the pending flag along with the other
  // keys.
  if (CheckCloudAvailability()) {
    RemoveAllCloudKeys();
  } else {
    // The wipe must reach the cloud too, or the next intro would restore what was deleted.
    file().SetBool(cloudWipePendingKey, true);
    engine::LogWarning("Cloud unavailable: its data is removed as soon as it is available");
  }
  // The emptied file replaces the old one on disc now, as deleting it would.
  file().Save();
  // These values are set after the save, but OnStart sets them again at each start, so they need
  // not be on disc yet.
  SetGameStartValues();
}

void MyObscuredPrefs::DeleteOnlyCloudData() {
  // Collects the names of the removed keys, run together without separators, and leaves them in
  // cloudStringData. A single space means that nothing was removed.
  std::string removed = " ";
  if (CheckCloudAvailability()) {
    for (const std::string& key : cloud_->Keys()) {
      removed.append(key);
      cloud_->Remove(key);
    }
  }
  cloudStringData = std::move(removed);
}

void MyObscuredPrefs::DebugLocalData() {
  const auto values = file().ToJson();
  for (const std::string& key : file().Keys()) {
    // A key that the JSON form does not contain is logged with a question mark instead of a value.
    auto it = values.find(key);
    engine::LogInfo("{} = {}", key, it == values.end() ? std::string("?") : it->dump());
  }
}

// ---- Migration -------------------------------------------------------------------------------

void MyObscuredPrefs::UpdateOldData() {
  const int oldDistance = file().GetInt("qm1glob_stats_total_distance_runned", 0);
  const int current = file().GetInt(SaveKey(SaveValue::TotalDistanceRunned), 0);
  // The copied distance also marks the migration as done. An old total of 1200 with a current 0 is
  // migrated; afterwards the current total is 1200 and later calls do nothing.
  if (oldDistance > 0 && current <= 0) PassDataInfo();
}

void MyObscuredPrefs::PassDataInfo() {
  auto& f = file();
  // A missing old key is written as 0, or as false by copyBool, and replaces what the new key
  // held. The test in UpdateOldData limits this to saves without any distance under the new key.
  auto copyInt = [&](const std::string& from, const std::string& to) {
    f.SetInt(to, f.GetInt(from, 0));
  };
  auto copyBool = [&](const std::string& from, const std::string& to) {
    f.SetBool(to, f.GetBool(from, false));
  };
  copyInt("qm1glob_items_coins", SaveKey(SaveValue::Coins));
  copyInt("qm1glob_items_ambars", SaveKey(SaveValue::Ambars));
  copyInt("qm1glob_stats_record_score", SaveKey(SaveValue::RecordScore));
  copyInt("qm1glob_stats_record_meters", SaveKey(SaveValue::RecordMeters));
  copyInt("qm1glob_stats_total_distance_runned", SaveKey(SaveValue::TotalDistanceRunned));
  // An empty old selection is skipped, so the current choice or the default stays.
  if (auto c = f.GetString("qm1glob_chars_play_with", ""); !c.empty()) SetCharPlayWith(c);
  if (auto z = f.GetString("qm1glob_zone_play_with", ""); !z.empty()) SetZonePlayWith(z);
  copyBool("qm1glob_chars_goat_skin_1", SaveKey(SaveValue::SkinOwned1, "goat"));
  copyBool("qm1glob_chars_goat_skin_2", SaveKey(SaveValue::SkinOwned2, "goat"));
  for (const char* id : {"bull", "pig", "deer"}) {
    const std::string old = std::string("qm1glob_chars_") + id;
    copyBool(old + "_owned", SaveKey(SaveValue::PlayerOwned, id));
    copyBool(old + "_skin_1", SaveKey(SaveValue::SkinOwned1, id));
    copyBool(old + "_skin_2", SaveKey(SaveValue::SkinOwned2, id));
  }
  for (const char* id : {"ranger", "mira", "oren"}) {
    const std::string old = std::string("qm1glob_chars_") + id;
    copyBool(old + "_owned", SaveKey(SaveValue::PlayerOwned, id));
    // The old keys call these items skins, but this save keeps them as gear for these three
    // characters: old skin 1 becomes gear 1.
    copyBool(old + "_skin_1", SaveKey(SaveValue::GearOwned1, id));
    copyBool(old + "_skin_2", SaveKey(SaveValue::GearOwned2, id));
  }
  for (const char* zone : kBuyableZones) {
    const std::string old = std::string("qm1glob_zone_") + zone;
    copyBool(old + "_owned", SaveKey(SaveValue::ZoneOwned, zone));
    copyInt(old + "_l", SaveKey(SaveValue::ZoneLevelLeft, zone));
    // The old key of the middle level has no suffix: qz1_rex has "qm1glob_zone_qz1_rex" for the
    // middle, with "_l" and "_r" added for the sides.
    copyInt(old, SaveKey(SaveValue::ZoneLevelMid, zone));
    copyInt(old + "_r", SaveKey(SaveValue::ZoneLevelRight, zone));
  }
  // The first version's selection may name a character or zone it did not carry over.
  FallBackToOwnedItems();
}
