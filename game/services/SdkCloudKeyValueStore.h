#pragma once
// The save store's cloud, on the local cloud key-value backend of the services layer.

#include "engine/core/Event.h"
#include "game/foundation/CloudKeyValueStore.h"

class SdkCloudKeyValueStore : public ICloudKeyValueStore {
 public:
  /// Listens to the backend's notices; make it while an engine runs, drop it before it ends.
  SdkCloudKeyValueStore();
  ~SdkCloudKeyValueStore() override;
  bool IsAvailable() const override;
  std::string GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  std::vector<std::string> Keys() const override;
  void Remove(const std::string& key) override;

 private:
  engine::ListenerToken syncToken_ = 0, userToken_ = 0, changeToken_ = 0;
  bool lastAvailable_ = false;
  void NoteAvailability();
};
