#pragma once
// A typed key-value file (int, bool and string values by key) in SQLite. Reads and writes go to
// the contents in memory; Save writes every change in one transaction, so a crash during a save
// leaves the old or the new contents, never a mix. The store also saves by itself when the app
// is paused or quits. An unreadable file is kept aside as "<file>.damaged-<n>" and the store
// starts empty.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class KeyValueFile;

class TypedStore {
 public:
  /// Opens (or creates) the file at `path` and loads it.
  explicit TypedStore(std::string path);
  ~TypedStore();
  TypedStore(const TypedStore&) = delete;
  TypedStore& operator=(const TypedStore&) = delete;

  /// Returns the save store, `<data folder>/progress.db` (an engine service; needs an engine).
  static TypedStore& Main();

  // ---- Values (in memory until saved) --------------------------------------------------------
  /// Returns the value, or `def` when the key is missing or holds another type.
  int GetInt(const std::string& key, int def = 0) const;
  bool GetBool(const std::string& key, bool def = false) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  /// Sets a value in memory; it persists with the next save.
  void SetInt(const std::string& key, int value);
  void SetBool(const std::string& key, bool value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  /// Returns every key, sorted.
  std::vector<std::string> Keys() const;
  /// Returns every value as one JSON object.
  nlohmann::json ToJson() const;

  // ---- The file ------------------------------------------------------------------------------
  /// Writes the changes in one transaction; true when it is committed.
  bool Save();
  const std::string& path() const;

 private:
  std::unique_ptr<KeyValueFile> file_;
};

}  // namespace engine
