#pragma once
// The command line of the quelmar executable.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Screenshot {
  std::string file;
  double atSeconds = 0;
};

struct Options {
  std::string dataDir;
  bool headless = false;
  bool seedGiven = false;
  unsigned long long seed = 0;
  double seconds = -1;  // < 0: no limit
  long long frames = -1;
  std::string inputFile;
  std::vector<Screenshot> screenshots;
  std::string dumpStateFile;
  std::string frameStatsFile;
  bool gpuFinish = false;  // time the GPU's finish of every frame
  int width = 1280, height = 720;
  bool mute = false;
  std::vector<std::string> services;  // --service key=value
  bool help = false, version = false;
};

/// Parses argv; on a bad flag returns false with a message for the player.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
/// The text of --help.
std::string UsageText();

}  // namespace app
