#pragma once
// The looks of the world as data: every TimeSO of data/weathers.json by name ("day", "sunset",
// "night", "corridor", "locked"), with its sky and clouds materials and ambience clip made.

#include <map>
#include <memory>
#include <string>

#include "game/foundation/TimeSO.h"

class TimePresets {
 public:
  /// The names every weathers file must hold.
  static constexpr const char* kRequired[5] = {"day", "sunset", "night", "corridor", "locked"};

  std::map<std::string, std::shared_ptr<const TimeSO>> presets;

  /// Reads and checks weathers.json from a folder; false with a message naming the file and
  /// field in `error` (`out` is then unchanged).
  static bool Load(const std::string& folder, TimePresets& out, std::string& error);
  /// The presets of the game's data folder, read once per process. A bad file is logged and
  /// leaves plain presets of the same names, so the world still draws.
  static const TimePresets& Main();
  /// Returns the preset of that name, or null.
  std::shared_ptr<const TimeSO> Find(const std::string& name) const;
};
