#pragma once
// The cloud key-value store. Reads and writes work on the device's copy at once, as on a
// phone; synchronisation with the server, the user-change and data-change notices arrive in
// later frames. The device's copy is <data folder>/cloud.db, apart from the save file, so a
// restore from the cloud can be tried on one machine. Switches: "cloud.available",
// "cloud.delay" (latency of a synchronisation), "cloud.user".

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace sdk {

enum class CloudDataChangeReason { ServerChange, InitialSync, QuotaViolation, AccountChange };

class CloudStore {
 public:
  /// True when the store can be used (signed in to the cloud account, switch on).
  static bool IsAvailable();
  /// Reads a value; the default when missing, of another type, or the store is unavailable.
  static std::string GetString(const std::string& key, const std::string& def = "");
  static int64_t GetLong(const std::string& key, int64_t def = 0);
  static bool GetBool(const std::string& key, bool def = false);
  /// Writes a value to the device's copy (nothing while unavailable).
  static void SetString(const std::string& key, const std::string& value);
  static void SetLong(const std::string& key, int64_t value);
  static void SetBool(const std::string& key, bool value);
  static bool HasKey(const std::string& key);
  static void RemoveKey(const std::string& key);
  /// Returns every key, sorted (empty while unavailable).
  static std::vector<std::string> Snapshot();
  /// Asks for a synchronisation; onSynchronizeFinished reports it after the latency.
  static void Synchronize();

  /// Raised with the new user when the cloud account changes.
  static engine::Event<const std::string&>& onUserChanged();
  /// Raised with the reason and the changed keys when the server changed values.
  static engine::Event<CloudDataChangeReason, const std::vector<std::string>&>&
  onSavedDataChanged();
  /// Raised with true when a synchronisation succeeded.
  static engine::Event<bool>& onSynchronizeFinished();
};

}  // namespace sdk
