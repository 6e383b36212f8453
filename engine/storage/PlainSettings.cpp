/*
 * Forwards each static call to the one KeyValueFile that the current engine holds as a service, so
 * no value is cached here. Setters let the argument's C++ type choose the stored kind, and getters
 * accept only that same kind back. Changes stay in memory until a save.
 */
#include "engine/storage/PlainSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/storage/KeyValueFile.h"

namespace engine {
namespace {

// The settings file as an engine service: opened on first use, closed with the engine.
struct SettingsFile {
  KeyValueFile file{Paths::DataFile("settings.db")};
};

KeyValueFile& File() {
  return Engine::Current().Service<SettingsFile>().file;
}

// Never converts between kinds: after SetInt("volume", 1), GetFloat("volume", 0.5f) finds an int
// where it wants a float and returns 0.5.
template <class T>
T Read(const std::string& key, T def) {
  const StoredValue* v = File().Find(key);
  const T* typed = v ? std::get_if<T>(v) : nullptr;
  return typed ? *typed : def;
}

}  // namespace

void PlainSettings::SetInt(const std::string& key, int value) {
  File().Set(key, value);
}

void PlainSettings::SetFloat(const std::string& key, float value) {
  File().Set(key, value);
}

void PlainSettings::SetString(const std::string& key, const std::string& value) {
  File().Set(key, value);
}

int PlainSettings::GetInt(const std::string& key, int def) {
  return Read(key, def);
}

float PlainSettings::GetFloat(const std::string& key, float def) {
  return Read(key, def);
}

std::string PlainSettings::GetString(const std::string& key, const std::string& def) {
  return Read(key, def);
}

bool PlainSettings::HasKey(const std::string& key) {
  // Looks at presence only, so it can be true for a key whose typed getter still returns its
  // default.
  return File().Find(key) != nullptr;
}

void PlainSettings::DeleteKey(const std::string& key) {
  File().Erase(key);
}

void PlainSettings::DeleteAll() {
  File().Clear();
}

bool PlainSettings::Save() {
  return File().Save();
}

std::vector<std::string> PlainSettings::Keys() {
  std::vector<std::string> keys;
  // The map iterates in key order, which is what makes the result sorted.
  for (const auto& entry : File().values())
    keys.push_back(entry.first);
  return keys;
}

nlohmann::json PlainSettings::ToJson() {
  return File().ToJson();
}

}  // namespace engine
