#pragma once
// The save store: the one owner of the player's progress and currencies, a typed facade over
// the save file (engine::TypedStore::Main()). Check* reads return a default for a missing
// key; Set* writes change the file's contents in memory only; SaveData writes the file and
// then pushes the cloud record. The same component holds the cloud record, the restore, the
// data wipe and the migration of the "qm1glob_" keys of the game's first version.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/foundation/CloudKeyValueStore.h"
#include "game/foundation/PlayerData.h"

namespace engine {
class TypedStore;
}

class MyObscuredPrefs : public engine::Component {
 public:
  using PlayerData = ::PlayerData;

  // The save keys are made by SaveKey (SaveKeys.h).

  /// The one cloud key under which the record is stored.
  static constexpr const char* cloudKey = "qm1_cloud_key_V2";
  /// Save key of the mark that a data wipe still has to clear the cloud; it survives the
  /// wipe and restarts until the cloud was cleared.
  static constexpr const char* cloudWipePendingKey = "cl_wipe_pending";
  /// Default selections.
  static constexpr const char* defaultChar = "goat";
  static constexpr const char* defaultZone = "qz1_valley";
  /// The largest count the save keeps (currencies, records, lifetime distance): a restored
  /// record is held to it and a sum stops at it, so no total can overflow.
  static constexpr int maxCount = 1'000'000'000;
  /// Returns total + amount held to 0 … maxCount: banking a run's coins, a reward.
  static int AddToCount(int total, int amount);

  // ---- Cloud fields ----------------------------------------------------------------------
  int localCoins = 0, localAmbars = 0, localPlayers = 0, localZones = 0;
  int cloudCoins = 0, cloudAmbars = 0, cloudPlayers = 0, cloudZones = 0;
  std::string cloudStringData;  ///< JSON last built by SaveToCloud, or the keys removed.
  std::string cloudConsole;     ///< "Not connected to cloud" after a fetch without cloud.
  std::optional<PlayerData> downloadedPlayerData;  ///< The record last fetched, or none.
  /// Raised by CalculateRestoreDataUi so the cloud-save screen refreshes its texts.
  engine::Event<> cloudSaveUiRefresh;

  // ---- Hooks -----------------------------------------------------------------------------
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

  // ---- Reads and writes (memory only) ----------------------------------------------------
  int CheckItemsCoins() const;
  void SetTheCs(int cs);
  int CheckItemsAmbars() const;
  void SetTheAs(int as);
  int CheckRecordScore() const;
  void SetRecordScore(int score);
  int CheckRecordMeters() const;
  void SetRecordMeters(int meters);
  int CheckRecordLevels() const;
  void SetRecordLevels(int levels);
  int CheckTotalDistanceRunned() const;
  void SetTotalDistanceRunned(int distance);
  std::string CheckZonePlayWith() const;
  void SetZonePlayWith(const std::string& zone);
  std::string CheckCharPlayWith() const;
  void SetCharPlayWith(const std::string& name);
  bool CheckOwnedZone(const std::string& keyZone) const;
  void SetOwnedZone(const std::string& keyZone, bool value);
  /// Returns the left fence level of a zone, clamped to 0 … 3.
  int CheckZoneLevelLeft(const std::string& zone) const;
  /// Returns the middle fence level of a zone, clamped to 0 … 4.
  int CheckZoneLevelMid(const std::string& zone) const;
  /// Returns the right fence level of a zone, clamped to 0 … 3.
  int CheckZoneLevelRight(const std::string& zone) const;
  void SetZoneLevelLeft(const std::string& zone, int level);
  void SetZoneLevelMid(const std::string& zone, int level);
  void SetZoneLevelRight(const std::string& zone, int level);
  bool CheckPlayerOwned(const std::string& playerId) const;
  void SetPlayerOwned(const std::string& playerId, bool value);
  /// Returns whether skin slot 0 … 3 is owned; any other slot reads false.
  bool CheckPlayerOwnedSkin(int skinCounter, const std::string& playerId) const;
  /// Writes skin slot 0 … 3; any other slot is ignored.
  void SetPlayerOwnedSkin(int skinCounter, const std::string& playerId, bool value);
  int CheckPlayerEquippedSkin(const std::string& playerId) const;
  void SetPlayerEquippedSkin(const std::string& playerId, int skinNumber);
  bool CheckPlayerOwnedGear(int gearCounter, const std::string& playerId) const;
  void SetPlayerOwnedGear(int gearCounter, const std::string& playerId, bool value);
  bool CheckPlayerEquippedGear(int gearCounter, const std::string& playerId) const;
  void SetPlayerEquippedGear(int gearCounter, const std::string& playerId, bool value);

  /// Returns the player level: 1 + the twelve fence levels of the four buyable zones (1 … 41).
  int CheckMultiplier() const;
  /// Sets the goat and the first zone owned, in memory.
  void SetGameStartValues();
  /// Writes the save file, then pushes the cloud record.
  void SaveData();

  // ---- Cloud record ----------------------------------------------------------------------
  /// Builds the record from the save keys, keeps its JSON and pushes it when the cloud is
  /// available, unless the restore choice is still pending and the cloud holds a record with
  /// more lifetime distance.
  void SaveToCloud();
  /// Fetches and parses the cloud record; true when the cloud was available.
  bool LoadFromCloud();
  /// Computes the local and cloud summaries and asks the cloud-save screen to refresh.
  void CalculateRestoreDataUi();
  /// Copies the downloaded record into the save keys (memory only), its counts held to
  /// 0 … maxCount and what it equips or selects without owning put back to the defaults; the
  /// restore choice is made.
  void Overwrite();
  /// Returns the downloaded record's distance, or -2 without a record.
  int GetCloudDistanceRunned() const;
  int GetLocalDistanceRunned() const;
  bool CheckCloudAvailability() const;
  /// The data wipe: plain settings, the save file and every cloud key.
  void DeleteAllData();
  /// Removes every cloud key and lists them in cloudStringData.
  void DeleteOnlyCloudData();
  /// Logs every key of the save file, one line per key.
  void DebugLocalData();
  /// True while a data wipe still has to clear the cloud.
  bool IsCloudWipePending() const;
  /// True until this device has chosen, in this launch, between its own record and the
  /// cloud's (the intro's restore rule, a restore, or the player's choice on the cloud-save
  /// screen); while it is pending a save does not replace a cloud record that ran farther.
  bool IsCloudRestorePending() const { return !cloudRestoreDecided_; }
  /// Marks that choice made: from now on every save replaces the cloud record.
  void SetCloudRestoreDecided() { cloudRestoreDecided_ = true; }

  // ---- Migration of the first version's keys ---------------------------------------------
  /// Copies the "qm1glob_" values once, when they hold a distance and the current save not.
  void UpdateOldData();
  void PassDataInfo();

  /// Builds the record from the save keys (what SaveToCloud sends).
  PlayerData BuildPlayerData() const;
  /// Uses another cloud store than the installed one (tests; the services wiring).
  void SetCloudStore(std::shared_ptr<ICloudKeyValueStore> store);
  /// Returns the save file this store works on.
  engine::TypedStore& file() const;

 private:
  void SubscribeCloud();
  void UnsubscribeCloud();
  /// Clears the cloud for a pending wipe when it is available; true when nothing is pending.
  bool FinishPendingCloudWipe();
  void RemoveAllCloudKeys();
  /// Puts a selected character or zone that is not owned back to the defaults, an equipped
  /// skin that is not owned back to the default skin 0, and unequips gear that is not owned.
  void FallBackToOwnedItems();

  mutable engine::TypedStore* file_ = nullptr;
  std::shared_ptr<ICloudKeyValueStore> cloud_;
  bool cloudChosen_ = false;
  bool cloudRestoreDecided_ = false;
  engine::ListenerToken availabilityToken_ = 0;
};
