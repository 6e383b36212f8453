/*
 * Keeps settings as a sorted list of text pairs, filled in layers where a later Put replaces an
 * earlier one. Load reads the default files, takes their keys as the known set, then applies the
 * data folder's file and the command-line pairs. The typed getters look a key up with Find and
 * parse its text on each call. Command-line pairs are stored outside the service object, so each
 * Load can apply them again. CheckDefaults stands apart: it checks the default files without
 * touching the stored values.
 */
#include "sdk/ServiceConfig.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/util/JsonFields.h"

namespace sdk {
namespace {

// Made on first use, so pairs can be added before any engine exists.
std::vector<std::string>& CommandLinePairs() {
  static std::vector<std::string> pairs;
  return pairs;
}

// Joins nested names with dots: {"ads": {"fill": true, "ids": [1,2]}} gives ads.fill = true and
// ads.ids = [1,2]. Strings lose their quotes; other values, null included, keep their JSON text.
// An empty top-level object adds nothing.
void Flatten(const nlohmann::json& j, const std::string& prefix,
             std::vector<std::pair<std::string, std::string>>& out) {
  if (j.is_object() && j.empty() && !prefix.empty()) {
    // An empty section ("ads.rewarded": {}) names a place for per-section keys.
    out.emplace_back(prefix + ".", "");
  } else if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it)
      Flatten(it.value(), prefix.empty() ? it.key() : prefix + "." + it.key(), out);
  } else if (j.is_string()) {
    out.emplace_back(prefix, j.get<std::string>());
  } else {
    out.emplace_back(prefix, j.dump());
  }
}

// CheckSwitches passes the bare name at each level, so "delay" inside any section matches.
bool IsTimeSwitch(const std::string& name) {
  auto endsWith = [&](std::string_view tail) {
    return name.size() >= tail.size() &&
           name.compare(name.size() - tail.size(), tail.size(), tail.data(), tail.size()) == 0;
  };
  return name == "delay" || name == "duration" || endsWith("_after") || endsWith("_seconds");
}

void CheckSwitches(const nlohmann::json& j, const std::string& path) {
  constexpr double kMaxTime = 3600, kMaxNumber = engine::JsonFields::kMaxCount;
  engine::JsonFields fields(j, path);
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string where = fields.Name(it.key());
    const nlohmann::json& v = it.value();
    // Objects come first, so a section whose name looks like a time switch is walked, not
    // measured.
    if (v.is_object()) {
      CheckSwitches(v, where);
    } else if (IsTimeSwitch(it.key())) {
      // Runs whatever the value's type, while the branch below looks only at numbers; other
      // strings, booleans and arrays are passed over.
      engine::JsonFields::NumberValue(v, where, 0, kMaxTime);
    } else if (v.is_number()) {
      engine::JsonFields::NumberValue(v, where, -kMaxNumber, kMaxNumber);
    }
  }
}

std::string DefaultsFolder() {
  return engine::Paths::AssetFile("services");
}

}  // namespace

std::string ServiceConfig::CheckDefaults() {
  const std::string dir = DefaultsFolder();
  // Listed outright, so switches.json is checked even when the folder cannot be read.
  std::vector<std::string> files{dir + "/switches.json"};
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".json" && entry.path().filename() != "switches.json")
      files.push_back(entry.path().string());
  // Leaves switches.json first and puts the others in a fixed order, so the same files give the
  // same first error.
  std::sort(files.begin() + 1, files.end());
  for (const std::string& path : files)
    if (std::string error =
            engine::CheckDataFile(path, [](const nlohmann::json& j) { CheckSwitches(j, ""); });
        !error.empty())
      return error;
  return {};
}

ServiceConfig::ServiceConfig() {
  Load();
}

ServiceConfig& ServiceConfig::Get() {
  return engine::Engine::Current().Service<ServiceConfig>();
}

void ServiceConfig::Load() {
  values_.clear();
  // Must stay empty while the defaults load, because LoadFile gives no unknown-key warnings in
  // that state.
  knownKeys_.clear();
  std::vector<std::string> defaults;
  std::error_code ec;
  const std::string dir = DefaultsFolder();
  for (auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".json") defaults.push_back(entry.path().string());
  if (ec) engine::LogWarning("[ServiceConfig] No service defaults in {}: {}", dir, ec.message());
  // Directory order is unspecified; sorting makes the later path win whenever two files set the
  // same key.
  std::sort(defaults.begin(), defaults.end());
  for (auto& path : defaults)
    LoadFile(path, true);
  for (auto& kv : values_)
    knownKeys_.push_back(kv.first);
  std::sort(knownKeys_.begin(), knownKeys_.end());
  // Comes after the known keys are fixed, so a key found only in this file is kept but does not
  // become known.
  LoadFile(engine::Paths::DataFile("services.json"), false);
  for (auto& pair : CommandLinePairs())
    SetPair(pair, "--service");
}

// Lays one file over the values already there. Nothing is stored until the whole text has parsed,
// so a broken file changes no value.
void ServiceConfig::LoadFile(const std::string& path, bool mustExist) {
  std::ifstream in(path);
  if (!in) {
    if (mustExist) engine::LogWarning("[ServiceConfig] Cannot read {}", path);
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The false argument turns parse exceptions off; bad text gives a discarded value instead.
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::LogWarning("[ServiceConfig] {} is not a JSON object; its switches are ignored", path);
    return;
  }
  std::vector<std::pair<std::string, std::string>> flat;
  Flatten(j, "", flat);
  for (auto& [key, value] : flat) {
    // Without any default keys there is nothing to compare with, so the warning is left out.
    if (!knownKeys_.empty() && !IsKnown(key))
      engine::LogWarning("[ServiceConfig] {}: unknown switch '{}' (kept)", path, key);
    Put(key, value);
  }
}

// Splits at the first '=', so "a=b=c" sets a to "b=c" and "a=" sets an empty text. The result
// tells whether the key is known; an unknown one is stored all the same.
bool ServiceConfig::SetPair(const std::string& pair, const char* origin) {
  const auto eq = pair.find('=');
  if (eq == std::string::npos || eq == 0) {
    engine::LogWarning("[ServiceConfig] {} expects key=value, got '{}'", origin, pair);
    return false;
  }
  const std::string key = pair.substr(0, eq);
  bool known = IsKnown(key);
  if (!known) engine::LogWarning("[ServiceConfig] {}: unknown switch '{}' (kept)", origin, key);
  Put(key, pair.substr(eq + 1));
  return known;
}

bool ServiceConfig::IsKnown(const std::string& key) const {
  auto has = [&](const std::string& k) {
    return std::binary_search(knownKeys_.begin(), knownKeys_.end(), k);
  };
  if (has(key)) return true;
  // "ads.rewarded.fill" is known when "ads.rewarded" is a section and "ads.fill" a key.
  const auto last = key.rfind('.');
  if (last == std::string::npos) return false;
  // For "ads.rewarded.fill" this is "ads.rewarded.", the form Flatten records for an empty
  // section. Searching from size - 2 skips the final dot and finds the one after "ads", so the
  // second key looked up is "ads.fill".
  const std::string section = key.substr(0, last + 1);
  const auto first = section.rfind('.', section.size() - 2);
  if (first == std::string::npos) return false;
  return has(section) && has(key.substr(0, first + 1) + key.substr(last + 1));
}

// A malformed pair is skipped and the rest still apply. Without an engine the pairs are only
// stored, and an unknown key is logged when Load applies them.
bool ServiceConfig::ApplyCommandLine(const std::vector<std::string>& pairs) {
  bool ok = true;
  for (auto& pair : pairs) {
    // An empty pair already fails the first test, so front() is not reached for it.
    if (pair.find('=') == std::string::npos || pair.front() == '=') {
      engine::LogWarning("[ServiceConfig] --service expects key=value, got '{}'", pair);
      ok = false;
      continue;
    }
    CommandLinePairs().push_back(pair);
    if (engine::Engine::Exists()) {
      // SetPair stands left of &&, so it runs even after an earlier pair has failed.
      ok = Get().SetPair(pair, "--service") && ok;
      Get().onChanged_.Invoke(pair.substr(0, pair.find('=')));
    }
  }
  return ok;
}

// Values already applied stay in a running service until its next Load.
void ServiceConfig::ClearCommandLine() {
  CommandLinePairs().clear();
}

void ServiceConfig::Put(const std::string& key, const std::string& value) {
  // Finds either the key's entry or the place to insert it, which keeps values_ sorted and free of
  // duplicates, as Find's binary search requires.
  auto it = std::lower_bound(values_.begin(), values_.end(), key,
                             [](const auto& kv, const std::string& k) { return kv.first < k; });
  if (it != values_.end() && it->first == key)
    it->second = value;
  else
    values_.insert(it, {key, value});
}

// The pointer leads into values_, so it must be used before the next Put or Load.
const std::string* ServiceConfig::Find(const std::string& key) const {
  auto it = std::lower_bound(values_.begin(), values_.end(), key,
                             [](const auto& kv, const std::string& k) { return kv.first < k; });
  return it != values_.end() && it->first == key ? &it->second : nullptr;
}

// Raises the event even when the value is unchanged, and stores unknown keys without a warning.
void ServiceConfig::Set(const std::string& key, const std::string& value) {
  ServiceConfig& c = Get();
  c.Put(key, value);
  c.onChanged_.Invoke(key);
}
void ServiceConfig::Set(const std::string& key, bool value) {
  Set(key, value ? "true" : "false");
}
void ServiceConfig::Set(const std::string& key, int value) {
  Set(key, std::to_string(value));
}
void ServiceConfig::Set(const std::string& key, double value) {
  // fmt writes the shortest text that reads back as the same number: 0.2 becomes "0.2", not
  // "0.200000".
  Set(key, fmt::format("{}", value));
}

void ServiceConfig::Reload() {
  ServiceConfig& c = Get();
  auto before = c.values_;
  c.Load();
  // Keys are collected first and announced afterwards, because a listener that calls Set would
  // change values_ in the middle of the loop over it.
  std::vector<std::string> changed;
  for (auto& [key, value] : c.values_) {
    auto it = std::find_if(before.begin(), before.end(), [&](auto& kv) { return kv.first == key; });
    if (it == before.end() || it->second != value) changed.push_back(key);
  }
  for (auto& [key, value] : before)
    if (!c.Find(key)) changed.push_back(key);
  for (auto& key : changed)
    c.onChanged_.Invoke(key);
}

bool ServiceConfig::Has(const std::string& key) {
  return Get().Find(key) != nullptr;
}

std::string ServiceConfig::GetString(const std::string& key, const std::string& def) {
  const std::string* v = Get().Find(key);
  return v ? *v : def;
}

bool ServiceConfig::GetBool(const std::string& key, bool def) {
  const std::string* v = Get().Find(key);
  if (!v) return def;
  std::string s = *v;
  // The unsigned char matters: tolower is undefined for negative char values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return std::tolower(ch); });
  if (s == "true" || s == "1" || s == "yes" || s == "on") return true;
  if (s == "false" || s == "0" || s == "no" || s == "off") return false;
  engine::LogWarning("[ServiceConfig] '{}' = '{}' is not a yes/no value; using {}", key, *v, def);
  return def;
}

int ServiceConfig::GetInt(const std::string& key, int def) {
  const std::string* v = Get().Find(key);
  if (!v) return def;
  try {
    size_t used = 0;
    int n = std::stoi(*v, &used);
    // stoi stops at the first character it cannot use, so "12abc" uses 2 of 5 and is refused, as
    // is "1.5". Text without a number, or one too large for int, throws and ends at the same
    // warning.
    if (used == v->size()) return n;
  } catch (...) {
  }
  engine::LogWarning("[ServiceConfig] '{}' = '{}' is not a whole number; using {}", key, *v, def);
  return def;
}

double ServiceConfig::GetFloat(const std::string& key, double def) {
  const std::string* v = Get().Find(key);
  if (!v) return def;
  try {
    size_t used = 0;
    // Takes exponents too, so "1e3" reads as 1000; as in GetInt, the whole text must be used.
    double x = std::stod(*v, &used);
    if (used == v->size()) return x;
  } catch (...) {
  }
  engine::LogWarning("[ServiceConfig] '{}' = '{}' is not a number; using {}", key, *v, def);
  return def;
}

// A stored text of "null" also gives null. Plain strings were stored without quotes, so a word
// such as abc is not readable here.
nlohmann::json ServiceConfig::GetJson(const std::string& key) {
  const std::string* v = Get().Find(key);
  if (!v) return nullptr;
  nlohmann::json j = nlohmann::json::parse(*v, nullptr, false);
  if (j.is_discarded()) {
    engine::LogWarning("[ServiceConfig] '{}' is not readable JSON", key);
    return nullptr;
  }
  return j;
}

std::string ServiceConfig::FirstOf(const std::vector<std::string>& keys, const std::string& def) {
  // A key set to an empty text counts as set and ends the search.
  for (auto& key : keys)
    if (const std::string* v = Get().Find(key)) return *v;
  return def;
}

// The service's own key wins once it exists: if its text is not a number the result is 0.2, not
// the shared delay. Negative values become 0.
double ServiceConfig::Delay(const std::string& service) {
  const std::string key = Has(service + ".delay") ? service + ".delay" : "delay";
  return std::max(0.0, GetFloat(key, 0.2));
}

std::vector<std::string> ServiceConfig::Keys() {
  std::vector<std::string> keys;
  for (auto& kv : Get().values_)
    keys.push_back(kv.first);
  return keys;
}

engine::Event<const std::string&>& ServiceConfig::onChanged() {
  return Get().onChanged_;
}

}  // namespace sdk
