#pragma once
// A fresh engine on the simulated clock, with a temporary data folder, for one test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace testing_support {

/// Makes (and removes) a unique temporary folder.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

/// Opens a small offscreen window for tests that draw; false when no GL surface can be made.
bool OpenOffscreenWindow(int width, int height);

/// True where QUELMAR_TESTS_MAY_SKIP=1 is set: a machine without an offscreen GL surface or an
/// audio device, whose drawing and sound tests skip. Anywhere else (scripts/test, the CI, where
/// the offscreen surface and the silent audio driver always exist) a missing device fails.
bool TestsMaySkip();

}  // namespace testing_support

/// Ends the running test for want of a device: a skip where TestsMaySkip(), else a failure.
/// `why` may be a chain of << operands.
#define QUELMAR_MISSING_DEVICE(why)                                               \
  do {                                                                            \
    if (::testing_support::TestsMaySkip()) GTEST_SKIP() << why;                   \
    FAIL() << why << " (a machine without one may set QUELMAR_TESTS_MAY_SKIP=1)"; \
  } while (0)

namespace testing_support {

/// The plain-settings marks of the three tutorial pages (normal, stampede, boss).
inline constexpr const char* kTutorialMarks[3] = {
    "myLOCAL_TutorialNormal", "myLOCAL_TutorialStampede", "myLOCAL_TutorialBoss"};

/// Marks the tutorial pages seen in the live engine's plain settings, so that a run's first
/// levels go on without stopping on the tutorial overlay.
void MarkTutorialsSeen();

/// Test fixture: a data folder in a temporary directory, a seeded generator and a fresh engine.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;
  /// Runs n frames of 1/60 s.
  void RunFrames(int n = 1) { engine->RunFrames(n); }
  /// Presses the pointer on the widget at a UI path and releases it, a frame each.
  void Tap(const std::string& path);
  /// Runs frames of 1/60 s for `seconds` of real time.
  void RunSeconds(double seconds) { engine->RunSeconds(seconds); }
  /// Starts a fresh engine on the same data folder (after the last one ended).
  void StartEngine() { engine = std::make_unique<engine::Engine>(); }
  /// Ends the engine (the app quits: its quit notices run) and starts a new one.
  void Restart() {
    engine.reset();
    StartEngine();
  }

  TempDir dataDir;
  std::unique_ptr<engine::Engine> engine;
};

}  // namespace testing_support
