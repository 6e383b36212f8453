#pragma once
// The running application: version, platform, quitting, frame-rate target, and the desktop
// services a platform layer supplies (URL opener, clipboard). Backends install their hooks;
// headless runs keep the defaults (logged, no effect).

#include <functional>
#include <string>

namespace engine {

class Application {
 public:
  static std::string version();   ///< The game's version, "0.1.0".
  static std::string platform();  ///< "Linux" on the desktop.
  static bool isHeadless();
  static void SetHeadless(bool headless);
  /// Ends the run after the current frame.
  static void Quit();
  /// Frames per second the window loop aims for (-1: as fast as vsync allows).
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  /// Opens a URL with the desktop's opener when there is a display; logged headless.
  static void OpenURL(const std::string& url);
  static std::string clipboard();
  static void SetClipboard(const std::string& text);

  struct Hooks {
    std::function<void(const std::string&)> openUrl;
    std::function<std::string()> getClipboard;
    std::function<void(const std::string&)> setClipboard;
  };
  /// Installs the desktop's implementations (the window backend does this).
  static void SetHooks(Hooks hooks);
};

}  // namespace engine
