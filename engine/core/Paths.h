#pragma once
// Where files live: the data folder (the player's saves, settings, logs) and the game's own
// read-only data (catalogue JSON, string tables, sound recipes) in the source tree's data/.

#include <string>

namespace engine {

class Paths {
 public:
  /// The player's data folder: --data-dir, else $XDG_DATA_HOME/quelmar, else
  /// ~/.local/share/quelmar. Created on first use.
  static const std::string& dataDir();
  static void SetDataDir(const std::string& dir);
  /// A file in the data folder.
  static std::string DataFile(const std::string& name);
  /// The game's read-only data: $QUELMAR_ASSETS, else the source tree's data/.
  static const std::string& assetsDir();
  static void SetAssetsDir(const std::string& dir);
  static std::string AssetFile(const std::string& relative);
  /// The data/ folder of the source tree this game was built from.
  static std::string sourceAssetsDir();
};

}  // namespace engine
