/*
 * Adapts the services layer's static cloud store to the save store's interface. Reads and writes
 * pass straight through, while three backend notices become the interface's two events: changed
 * keys are forwarded as they come, and availability is announced only when it differs from the
 * last known value.
 */
#include "game/services/SdkCloudKeyValueStore.h"

#include "engine/core/Engine.h"
#include "sdk/native/CloudStore.h"

SdkCloudKeyValueStore::SdkCloudKeyValueStore() : lastAvailable_(sdk::CloudStore::IsAvailable()) {
  // The notice's own argument is ignored; a finished sync or a user change only prompts a fresh
  // availability check.
  syncToken_ =
      sdk::CloudStore::onSynchronizeFinished().AddListener([this](bool) { NoteAvailability(); });
  userToken_ = sdk::CloudStore::onUserChanged().AddListener(
      [this](const std::string&) { NoteAvailability(); });
  changeToken_ = sdk::CloudStore::onSavedDataChanged().AddListener(
      [this](sdk::CloudDataChangeReason, const std::vector<std::string>& keys) {
        onExternalChange.Invoke(keys);
      });
}

SdkCloudKeyValueStore::~SdkCloudKeyValueStore() {
  // The listeners capture this object, so they must go before it does; with no engine left the
  // removal is skipped.
  if (!engine::Engine::Exists()) return;
  sdk::CloudStore::onSynchronizeFinished().RemoveListener(syncToken_);
  sdk::CloudStore::onUserChanged().RemoveListener(userToken_);
  sdk::CloudStore::onSavedDataChanged().RemoveListener(changeToken_);
}

void SdkCloudKeyValueStore::NoteAvailability() {
  const bool now = sdk::CloudStore::IsAvailable();
  if (now == lastAvailable_) return;
  // Stored before the event, so a listener that leads back here finds no change and causes no
  // second notice.
  lastAvailable_ = now;
  onAvailabilityChanged.Invoke(now);
}

bool SdkCloudKeyValueStore::IsAvailable() const {
  return sdk::CloudStore::IsAvailable();
}
std::string SdkCloudKeyValueStore::GetString(const std::string& key) const {
  return sdk::CloudStore::GetString(key);
}
void SdkCloudKeyValueStore::SetString(const std::string& key, const std::string& value) {
  sdk::CloudStore::SetString(key, value);
}
std::vector<std::string> SdkCloudKeyValueStore::Keys() const {
  return sdk::CloudStore::Snapshot();
}
void SdkCloudKeyValueStore::Remove(const std::string& key) {
  sdk::CloudStore::RemoveKey(key);
}
