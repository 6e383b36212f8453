/*
 * Builds one JSON snapshot of the running engine and writes it to disk as indented text. Sections
 * and fillers are registered beforehand as callbacks in process-wide containers, and each Build
 * runs them afresh, so whatever a callback captures must still be valid at dump time.
 */
#include "engine/core/StateDump.h"

#include <fstream>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
std::map<std::string, std::function<nlohmann::json()>>& Sections() {
  static std::map<std::string, std::function<nlohmann::json()>> s;
  return s;
}
std::vector<std::function<void(nlohmann::json&)>>& Fillers() {
  static std::vector<std::function<void(nlohmann::json&)>> f;
  return f;
}
}  // namespace

void StateDump::SetSection(const std::string& key, std::function<nlohmann::json()> fill) {
  Sections()[key] = std::move(fill);
}

void StateDump::AddGameFiller(std::function<void(nlohmann::json&)> fill) {
  Fillers().push_back(std::move(fill));
}

nlohmann::json StateDump::Build() {
  nlohmann::json out = nlohmann::json::object();
  Engine& e = Engine::Current();
  out["scene"] = e.activeScene().name();
  out["frame"] = e.frameCount();
  out["gameTime"] = Time::time();
  out["realTime"] = Time::realtimeSinceStartup();
  out["timeScale"] = Time::timeScale();
  // Both keys start as empty objects so that they are present even when no section fills them; a
  // section registered under the same key replaces the object in the loop below.
  out["settings"] = nlohmann::json::object();
  out["store"] = nlohmann::json::object();
  for (auto& [key, fill] : Sections())
    out[key] = fill();
  nlohmann::json game = nlohmann::json::object();
  for (auto& fill : Fillers())
    fill(game);
  // Assigned after the sections, so the fillers' object replaces a section registered under
  // "game".
  out["game"] = std::move(game);
  return out;
}

bool StateDump::Write(const std::string& path) {
  // A stored string that is not UTF-8 must not lose the whole dump: such bytes are replaced.
  const std::string text = Build().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    LogError("Could not write the state dump to '{}'", path);
    return false;
  }
  file << text << "\n";
  return static_cast<bool>(file);
}

}  // namespace engine
