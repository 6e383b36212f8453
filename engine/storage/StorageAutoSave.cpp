/*
 * Keeps a list of open files it does not own and saves the changed ones when the engine reports a
 * pause or quit. Both listeners capture this object, so the destructor must remove them.
 */
#include "engine/storage/StorageAutoSave.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueFile.h"

namespace engine {

StorageAutoSave::StorageAutoSave() {
  Engine& e = Engine::Current();
  pauseToken_ = e.onAppPause.AddListener([this](bool paused) {
    // The event also reports resuming, which needs no save.
    if (paused) SaveAll();
  });
  quitToken_ = e.onAppQuit.AddListener([this] { SaveAll(); });
}

StorageAutoSave::~StorageAutoSave() {
  // Files that outlive the engine keep working; they just stop saving by themselves.
  for (KeyValueFile* f : files_)
    f->autoSave_ = nullptr;
  if (Engine::Exists()) {
    Engine& e = Engine::Current();
    e.onAppPause.RemoveListener(pauseToken_);
    e.onAppQuit.RemoveListener(quitToken_);
  }
}

void StorageAutoSave::Add(KeyValueFile* file) {
  if (std::find(files_.begin(), files_.end(), file) == files_.end()) files_.push_back(file);
}

void StorageAutoSave::Remove(KeyValueFile* file) {
  std::erase(files_, file);
}

void StorageAutoSave::SaveAll() {
  // Loops over a copy, so a change to files_ during a save cannot invalidate the iteration.
  const std::vector<KeyValueFile*> files = files_;
  for (KeyValueFile* f : files)
    if (f->dirty()) f->Save();
}

}  // namespace engine
