/*
 * Gives a KeyValueFile a typed interface: every call goes to the file object this store owns,
 * which holds the values in memory. Main offers one shared store per engine, while the constructor
 * opens a separate store on any path. Edits reach the disc only through a save.
 */
#include "engine/storage/TypedStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/storage/KeyValueFile.h"

namespace engine {
namespace {

// The save store as an engine service: opened on first use, closed with the engine.
struct MainStore {
  TypedStore store{Paths::DataFile("progress.db")};
};

// A key holding another kind counts as missing: with the int 1 stored, GetBool(key, false) returns
// false, not true.
template <class T>
T Read(const KeyValueFile& file, const std::string& key, T def) {
  const StoredValue* v = file.Find(key);
  const T* typed = v ? std::get_if<T>(v) : nullptr;
  return typed ? *typed : def;
}

}  // namespace

TypedStore::TypedStore(std::string path) : file_(std::make_unique<KeyValueFile>(std::move(path))) {}

// Defined here because unique_ptr needs the complete KeyValueFile to delete it, and the header
// only declares that class.
TypedStore::~TypedStore() = default;

TypedStore& TypedStore::Main() {
  // The reference is valid only as long as the engine that owns the service.
  return Engine::Current().Service<MainStore>().store;
}

int TypedStore::GetInt(const std::string& key, int def) const {
  return Read(*file_, key, def);
}

bool TypedStore::GetBool(const std::string& key, bool def) const {
  return Read(*file_, key, def);
}

std::string TypedStore::GetString(const std::string& key, const std::string& def) const {
  // Returns a copy, so the result outlives later changes to the key.
  return Read(*file_, key, def);
}

void TypedStore::SetInt(const std::string& key, int value) {
  file_->Set(key, value);
}

void TypedStore::SetBool(const std::string& key, bool value) {
  file_->Set(key, value);
}

void TypedStore::SetString(const std::string& key, const std::string& value) {
  file_->Set(key, value);
}

bool TypedStore::HasKey(const std::string& key) const {
  return file_->Find(key) != nullptr;
}

void TypedStore::DeleteKey(const std::string& key) {
  file_->Erase(key);
}

void TypedStore::DeleteAll() {
  file_->Clear();
}

std::vector<std::string> TypedStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(file_->values().size());
  for (const auto& entry : file_->values())
    keys.push_back(entry.first);
  return keys;
}

nlohmann::json TypedStore::ToJson() const {
  return file_->ToJson();
}

bool TypedStore::Save() {
  return file_->Save();
}

const std::string& TypedStore::path() const {
  return file_->path();
}

}  // namespace engine
