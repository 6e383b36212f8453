/*
 * Picks the data and assets folders on first use and keeps them in function-local statics. An
 * empty string means not chosen yet, so setting an empty path makes the next read choose again
 * from the environment.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {
std::string& DataDirValue() {
  static std::string dir;
  return dir;
}
std::string& AssetsDirValue() {
  static std::string dir;
  return dir;
}
}  // namespace

const std::string& Paths::dataDir() {
  std::string& dir = DataDirValue();
  if (dir.empty()) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
      dir = std::string(xdg) + "/quelmar";
    else if (const char* home = std::getenv("HOME"); home && *home)
      dir = std::string(home) + "/.local/share/quelmar";
    else
      dir = "quelmar-data";
    // The error_code overload does not throw; when creation fails, the chosen path is kept and
    // returned all the same.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
  }
  return dir;
}

void Paths::SetDataDir(const std::string& dir) {
  DataDirValue() = dir;
  std::error_code ec;
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
}

std::string Paths::DataFile(const std::string& name) {
  return dataDir() + "/" + name;
}

const std::string& Paths::assetsDir() {
  std::string& dir = AssetsDirValue();
  if (dir.empty()) {
    // An empty variable counts as unset, and unlike the data folder this one is not created.
    if (const char* env = std::getenv("QUELMAR_ASSETS"); env && *env)
      dir = env;
    else
      dir = sourceAssetsDir();
  }
  return dir;
}

std::string Paths::sourceAssetsDir() {
  return std::string(QUELMAR_SOURCE_DIR) + "/data";
}

void Paths::SetAssetsDir(const std::string& dir) {
  AssetsDirValue() = dir;
}

std::string Paths::AssetFile(const std::string& relative) {
  return assetsDir() + "/" + relative;
}

}  // namespace engine
