/*
 * Gives each test a clean start: a private temporary folder, a fixed random seed, cleared log
 * counts, then a new engine that begins on that state. The helpers feed pointer input and step
 * frames so that the engine sees each change. The engine ends before its folder is removed.
 */
#include "support/TestEngine.h"

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/storage/PlainSettings.h"
#include "engine/ui/UiSystem.h"

namespace testing_support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = (std::filesystem::temp_directory_path() /
           ("quelmar-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
              .string();
  // A past process with the same id may have left this folder behind, so it is emptied first.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

bool OpenOffscreenWindow(int width, int height) {
  engine::WindowOptions o;
  o.width = width;
  o.height = height;
  o.offscreen = true;
  o.vsync = false;
  o.resizable = false;
  return engine::Window::Open(o);
}

void MarkTutorialsSeen() {
  for (const char* mark : kTutorialMarks)
    engine::PlainSettings::SetInt(mark, 1);
  engine::PlainSettings::Save();
}

bool TestsMaySkip() {
  const char* value = std::getenv("QUELMAR_TESTS_MAY_SKIP");
  return value && std::string(value) == "1";
}

EngineTest::EngineTest() {
  engine::Paths::SetDataDir(dataDir.path());
  engine::Random::Seed(12345);
  engine::Random::ClearScript();
  engine::Log::ResetCounts();
  StartEngine();
}

EngineTest::~EngineTest() {
  engine.reset();
}

void EngineTest::Tap(const std::string& path) {
  engine::Vec2 p;
  // A failed ASSERT returns from Tap only; the calling test goes on.
  ASSERT_TRUE(engine::UiSystem::ScreenPointOf(path, p)) << path;
  engine::Input::FeedPointer(p, true);
  RunFrames(1);
  engine::Input::FeedPointer(p, false);
  RunFrames(1);
}

}  // namespace testing_support
