/*
 * Keeps templates in a function-local map keyed by name; registering a name again overwrites the
 * entry in place, so pointers from Find stay valid.
 */
#include "engine/core/Prefab.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, Prefab>& Registry() {
  static std::map<std::string, Prefab> registry;
  return registry;
}
}  // namespace

void PrefabRegistry::Register(Prefab prefab) {
  std::string name = prefab.name;
  Registry()[name] = std::move(prefab);
}

const Prefab* PrefabRegistry::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}

}  // namespace engine
