#pragma once
// The engine service that writes every open store when the app is paused or quits.

#include <vector>

#include "engine/core/Event.h"

namespace engine {

class KeyValueFile;

class StorageAutoSave {
 public:
  StorageAutoSave();
  ~StorageAutoSave();
  StorageAutoSave(const StorageAutoSave&) = delete;
  StorageAutoSave& operator=(const StorageAutoSave&) = delete;

  /// Adds a file to write on pause and quit; it stays until Remove or the engine ends.
  void Add(KeyValueFile* file);
  void Remove(KeyValueFile* file);
  /// Saves every file with unsaved changes.
  void SaveAll();

 private:
  std::vector<KeyValueFile*> files_;
  ListenerToken pauseToken_ = 0;
  ListenerToken quitToken_ = 0;
};

}  // namespace engine
