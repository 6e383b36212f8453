#pragma once
// The platform's cloud key-value store, as the save store uses it: string values under string
// keys, an availability flag, a snapshot of the keys, removal, and two notices. The services
// layer supplies the real backend; MemoryCloudKeyValueStore keeps everything in memory.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

class ICloudKeyValueStore {
 public:
  virtual ~ICloudKeyValueStore() = default;
  /// Returns whether the store can be read and written now (signed in, synchronised).
  virtual bool IsAvailable() const = 0;
  /// Returns the value under a key, or the empty string when there is none.
  virtual std::string GetString(const std::string& key) const = 0;
  /// Stores a value under a key (the platform synchronises it later).
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  /// Returns a snapshot of every key.
  virtual std::vector<std::string> Keys() const = 0;
  /// Removes a key; a missing key is ignored.
  virtual void Remove(const std::string& key) = 0;

  /// Raised on the main thread when the store becomes available (true) or unavailable (false).
  engine::Event<bool> onAvailabilityChanged;
  /// Raised on the main thread when keys were changed from elsewhere (another device).
  engine::Event<const std::vector<std::string>&> onExternalChange;
};

/// The store every MyObscuredPrefs talks to unless it is given another one.
class CloudKeyValue {
 public:
  /// Returns the installed store, or null when none is (the cloud then counts as unavailable).
  static std::shared_ptr<ICloudKeyValueStore> Current();
  /// Installs the store of this run (null removes it).
  static void Install(std::shared_ptr<ICloudKeyValueStore> store);
};

/// A cloud store held in memory: for tests and runs without a services backend.
class MemoryCloudKeyValueStore : public ICloudKeyValueStore {
 public:
  bool IsAvailable() const override { return available_; }
  std::string GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  std::vector<std::string> Keys() const override;
  void Remove(const std::string& key) override;

  /// Switches availability and raises onAvailabilityChanged when it changes.
  void SetAvailable(bool available);
  /// Counts the writes made through SetString (tests read it).
  int writes() const { return writes_; }

 private:
  bool available_ = true;
  int writes_ = 0;
  std::map<std::string, std::string> values_;
};
