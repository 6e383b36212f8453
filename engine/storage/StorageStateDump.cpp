/*
 * Registers two dump sections whose callbacks look up their store when they run, giving an empty
 * object when there is no engine to ask.
 */
#include "engine/storage/StorageStateDump.h"

#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "engine/storage/PlainSettings.h"
#include "engine/storage/TypedStore.h"

namespace engine {

void AddStorageToStateDump() {
  StateDump::SetSection("settings", [] {
    return Engine::Exists() ? PlainSettings::ToJson() : nlohmann::json::object();
  });
  StateDump::SetSection("store", [] {
    return Engine::Exists() ? TypedStore::Main().ToJson() : nlohmann::json::object();
  });
}

}  // namespace engine
