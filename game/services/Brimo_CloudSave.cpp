/*
 * Copies named values between the local save file and the cloud store, one key at a time, and logs
 * the store's notices while enabled. ListsOf gives both directions the same key lists with their
 * value types, so saving and loading agree on how a key is read and written. Operations on cloud
 * data check availability first and do nothing to either side without it.
 */
#include "game/services/Brimo_CloudSave.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/storage/TypedStore.h"
#include "sdk/native/CloudStore.h"

void Brimo_CloudSave::OnEnable() {
  userToken_ = sdk::CloudStore::onUserChanged().AddListener(
      [](const std::string& user) { engine::LogInfo("Cloud user changed: {}", user); });
  // A change arriving from the cloud does not touch the save file; that takes a call to
  // LoadGetCloudData.
  changeToken_ = sdk::CloudStore::onSavedDataChanged().AddListener(
      [](sdk::CloudDataChangeReason, const std::vector<std::string>&) {});
  syncToken_ = sdk::CloudStore::onSynchronizeFinished().AddListener([](bool ok) {
    engine::LogInfo("Received synchronize finish callback.");
    engine::LogInfo("Status: {}", ok ? "True" : "False");
  });
}

void Brimo_CloudSave::OnDisable() {
  sdk::CloudStore::onUserChanged().RemoveListener(userToken_);
  sdk::CloudStore::onSavedDataChanged().RemoveListener(changeToken_);
  sdk::CloudStore::onSynchronizeFinished().RemoveListener(syncToken_);
}

void Brimo_CloudSave::Synchronize() {
  if (CheckCloudAvailability()) sdk::CloudStore::Synchronize();
}

bool Brimo_CloudSave::CheckCloudAvailability() const {
  return sdk::CloudStore::IsAvailable();
}

int Brimo_CloudSave::CheckIfCloudDataExists() {
  // A missing key reads as 0, so 0 can mean either no cloud value or no distance.
  if (CheckCloudAvailability())
    cloudTotalDistanceRunned =
        int(sdk::CloudStore::GetLong("qm1glob_stats_total_distance_runned", 0));
  return cloudTotalDistanceRunned;
}

namespace {
// Refers to a vector of the component without copying it, so it must not outlive that component.
// isBool selects the bool or the integer accessors.
struct KeyList {
  const std::vector<std::string>& keys;
  bool isBool;
};
// The five lists in the order items, players, powers, zone-map ints, zone-map bools.
std::array<KeyList, 5> ListsOf(const Brimo_CloudSave& c) {
  return {KeyList{c.arraykeys_items, false}, KeyList{c.arraykeys_players, true},
          KeyList{c.arraykeys_powers, false}, KeyList{c.arraykeys_qz1map_ints, false},
          KeyList{c.arraykeys_qz1map_bools, true}};
}
}  // namespace

void Brimo_CloudSave::SaveCloudData() {
  if (!CheckCloudAvailability()) return;
  engine::TypedStore& file = engine::TypedStore::Main();
  for (const KeyList& list : ListsOf(*this))
    for (const std::string& key : list.keys)
      if (list.isBool)
        sdk::CloudStore::SetBool(key, file.GetBool(key, false));
      else
        sdk::CloudStore::SetLong(key, file.GetInt(key, 0));
}

void Brimo_CloudSave::LoadGetCloudData() {
  if (!CheckCloudAvailability()) return;
  engine::TypedStore& file = engine::TypedStore::Main();
  // A listed key that the cloud lacks is written as false or 0, replacing the local value.
  for (const KeyList& list : ListsOf(*this))
    for (const std::string& key : list.keys)
      if (list.isBool)
        file.SetBool(key, sdk::CloudStore::GetBool(key, false));
      else
        file.SetInt(key, int(sdk::CloudStore::GetLong(key, 0)));
  // The file is written once, after all the keys are set.
  file.Save();
}

void Brimo_CloudSave::RemoveAllCloudData() {
  if (!CheckCloudAvailability()) return;
  for (const std::string& key : sdk::CloudStore::Snapshot())
    sdk::CloudStore::RemoveKey(key);
}
