#pragma once
// The state dump (--dump-state): the open scene and the clocks, plus sections that subsystems
// add (settings, store) and a `game` object that game code fills.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class StateDump {
 public:
  /// Adds (or replaces) a top-level section computed at dump time.
  static void SetSection(const std::string& key, std::function<nlohmann::json()> fill);
  /// Adds a filler of the `game` object, called in the order added.
  static void AddGameFiller(std::function<void(nlohmann::json& game)> fill);
  /// Builds the dump: scene, frame, gameTime, realTime, the sections and `game`.
  static nlohmann::json Build();
  /// Writes the dump to a file; false (logged) when it cannot be written.
  static bool Write(const std::string& path);
};

}  // namespace engine
