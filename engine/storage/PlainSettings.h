#pragma once
// The plain settings: int, float and string values by key in `<data folder>/settings.db`, one
// set per engine (a service, opened on first use; every call needs a live engine). Values
// change in memory; Save writes them in one transaction, and so does the app by itself when it
// is paused or quits. An unreadable file is kept aside and the settings start empty.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class PlainSettings {
 public:
  /// Sets a value in memory; it persists with the next save (explicit, pause or quit).
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  /// Returns the value, or `def` when the key is missing or holds another type.
  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// Writes the changes in one transaction; true when it is committed.
  static bool Save();
  /// Returns every key, sorted.
  static std::vector<std::string> Keys();
  /// Returns every setting as one JSON object (for the state dump).
  static nlohmann::json ToJson();
};

}  // namespace engine
