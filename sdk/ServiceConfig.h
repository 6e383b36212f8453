#pragma once
// Switches of the local service backends (fill, consent, sign-in, cloud, network, ...), as
// flat dotted keys ("ads.rewarded.fill"). Layers, each overriding the one before:
//   1. the defaults and identifiers in the game's data/services/*.json (every known key);
//   2. <data folder>/services.json, written by whoever runs the game;
//   3. `--service key=value` on the command line (ApplyCommandLine);
//   4. Set() from code (tests).
// Values are kept as text; JSON objects are flattened with dots, arrays kept as JSON text.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace sdk {

class ServiceConfig : public engine::Service {
 public:
  ServiceConfig();

  /// Takes `key=value` pairs from the command line; they apply to this and every later engine.
  /// Returns false (and logs) when a pair is malformed or names an unknown key.
  static bool ApplyCommandLine(const std::vector<std::string>& pairs);
  /// Forgets the command-line pairs (tests).
  static void ClearCommandLine();

  /// Sets one switch from code; listeners of onChanged hear of it at once.
  static void Set(const std::string& key, const std::string& value);
  static void Set(const std::string& key, const char* value) { Set(key, std::string(value)); }
  static void Set(const std::string& key, bool value);
  static void Set(const std::string& key, int value);
  static void Set(const std::string& key, double value);
  /// Reads the files again and re-applies the command line; drops values set from code.
  static void Reload();
  /// Checks the game's switch files (every data/services/*.json, switches.json among them):
  /// each a JSON object, every number finite and within ±1,000,000,000, every time switch
  /// ("delay", "duration", "*_after", "*_seconds") 0 to 3600 seconds. Returns "" or
  /// "<file>: <switch>: <what is wrong>". Needs no engine.
  static std::string CheckDefaults();

  static bool Has(const std::string& key);
  static std::string GetString(const std::string& key, const std::string& def = "");
  /// Reads "true/false/1/0/yes/no/on/off"; anything else logs a warning and gives `def`.
  static bool GetBool(const std::string& key, bool def = false);
  static int GetInt(const std::string& key, int def = 0);
  static double GetFloat(const std::string& key, double def = 0);
  /// Parses a JSON-valued key (an array of ids, say); null when missing or unreadable.
  static nlohmann::json GetJson(const std::string& key);
  /// Returns the first of the keys that is set, as text (per-format keys before shared ones).
  static std::string FirstOf(const std::vector<std::string>& keys, const std::string& def = "");
  /// Seconds of real time a service takes to answer: "<service>.delay", else "delay".
  static double Delay(const std::string& service);
  /// Returns every key, sorted.
  static std::vector<std::string> Keys();
  /// Raised with the key whenever Set or Reload changes a value.
  static engine::Event<const std::string&>& onChanged();

 private:
  static ServiceConfig& Get();
  void Load();
  void LoadFile(const std::string& path, bool mustExist);
  bool SetPair(const std::string& pair, const char* origin);
  bool IsKnown(const std::string& key) const;

  std::vector<std::pair<std::string, std::string>> values_;  // sorted by key
  std::vector<std::string> knownKeys_;                       // from the game's defaults
  engine::Event<const std::string&> onChanged_;
  void Put(const std::string& key, const std::string& value);
  const std::string* Find(const std::string& key) const;
};

}  // namespace sdk
