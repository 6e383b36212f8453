/*
 * Holds process-wide settings in one static record that needs no live engine. Desktop services go
 * through installed hooks, with a stored string or a log line as the fallback. Quit is the one
 * call that reaches the engine, and it does nothing when there is none.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct AppState {
  bool headless = true;
  int targetFrameRate = -1;
  std::string clipboard;  // used when no desktop clipboard is installed
  Application::Hooks hooks;
};
// Built on the first call, so code that runs during static initialisation can use it too.
AppState& S() {
  static AppState s;
  return s;
}
}  // namespace

std::string Application::version() {
  return QUELMAR_VERSION;
}
std::string Application::platform() {
  return "Linux";
}
bool Application::isHeadless() {
  return S().headless;
}
void Application::SetHeadless(bool headless) {
  S().headless = headless;
}
void Application::Quit() {
  if (Engine::Exists()) Engine::Current().RequestQuit();
}
int Application::targetFrameRate() {
  return S().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
  S().targetFrameRate = fps;
}

void Application::OpenURL(const std::string& url) {
  if (S().hooks.openUrl && !S().headless) {
    S().hooks.openUrl(url);
    return;
  }
  LogInfo("Open URL (not opened without a display): {}", url);
}

std::string Application::clipboard() {
  return S().hooks.getClipboard ? S().hooks.getClipboard() : S().clipboard;
}

void Application::SetClipboard(const std::string& text) {
  if (S().hooks.setClipboard)
    S().hooks.setClipboard(text);
  else
    S().clipboard = text;
}

// Replaces the whole set, so a member left empty brings its fallback back. Install both clipboard
// hooks together, or reads and writes use different stores.
void Application::SetHooks(Hooks hooks) {
  S().hooks = std::move(hooks);
}

}  // namespace engine
