/*
 * Holds the run's installed cloud store, with no fallback when there is none, and implements the
 * in-memory store on a sorted map.
 */
#include "game/foundation/CloudKeyValueStore.h"

namespace {
std::shared_ptr<ICloudKeyValueStore>& Installed() {
  static std::shared_ptr<ICloudKeyValueStore> store;
  return store;
}
}  // namespace

// The shared pointer lets a caller keep its store alive after another is installed.
std::shared_ptr<ICloudKeyValueStore> CloudKeyValue::Current() {
  return Installed();
}

void CloudKeyValue::Install(std::shared_ptr<ICloudKeyValueStore> store) {
  Installed() = std::move(store);
}

std::string MemoryCloudKeyValueStore::GetString(const std::string& key) const {
  auto it = values_.find(key);
  // A missing key and a stored empty string look the same here; Keys tells them apart.
  return it == values_.end() ? std::string() : it->second;
}

void MemoryCloudKeyValueStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  // Rewriting the same value counts too.
  ++writes_;
}

std::vector<std::string> MemoryCloudKeyValueStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : values_)
    keys.push_back(key);
  return keys;
}

void MemoryCloudKeyValueStore::Remove(const std::string& key) {
  values_.erase(key);
}

void MemoryCloudKeyValueStore::SetAvailable(bool available) {
  if (available_ == available) return;
  // Set before the event, so a handler that asks IsAvailable gets the new state.
  available_ = available;
  onAvailabilityChanged.Invoke(available);
}
