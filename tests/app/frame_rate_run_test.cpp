// The executable's frame statistics, and the quality benchmark that reads their frame rate in
// the intro.
#include <gtest/gtest.h>

#include "ExeRunner.h"
#include "engine/render/SystemInfo.h"
#include "game/foundation/MyDeviceOptimizer.h"
#include "support/TestEngine.h"

using testing_support::TempDir;

namespace {

// The level the device's memory gives at start, before the benchmark moves it.
int MemoryLevel() {
  const int mb = engine::SystemInfo::systemMemorySize();
  return mb < 3000 ? 0 : mb < 6000 ? 1 : 2;
}

// The benchmark read the frame rate and decided the level: the tier its table gives for that
// rate, stored for the graphics tab only when it moved the level.
void ExpectBenchmarkDecided(const nlohmann::json& dump, float fps) {
  const nlohmann::json& b = dump["game"]["benchmark"];
  ASSERT_TRUE(b.is_object()) << dump.dump(2);
  EXPECT_EQ(b["fps"].get<float>(), fps);
  const int start = MemoryLevel();
  const int tier = static_cast<int>(MyDeviceOptimizer::TierForFps(start, fps));
  EXPECT_EQ(b["tier"], tier);
  EXPECT_EQ(dump["game"]["qualityLevel"], tier);
  const nlohmann::json& settings = dump["settings"];
  if (tier != start)
    EXPECT_EQ(settings.value(MyDeviceOptimizer::kStartTestKey, -1), tier);
  else
    EXPECT_FALSE(settings.contains(MyDeviceOptimizer::kStartTestKey));
}

}  // namespace

TEST(FrameRateRunTest, HeadlessRunWritesItsFrameFiguresAndFeedsTheBenchmark) {
  TempDir dir;
  const std::string stats = dir.File("frames.json"), dump = dir.File("state.json");
  // The intro runs its benchmark 2 s in; headless frames are 1/60 s of the simulated clock.
  const ExeResult r = RunQuelmar("--headless --seconds 4 --data-dir " + dir.path() +
                                 " --frame-stats " + stats + " --dump-state " + dump);
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json f = ReadJson(stats);
  ASSERT_TRUE(f.is_object()) << r.output;
  EXPECT_EQ(f["frames"], 240);
  EXPECT_EQ(f["averageFps"], 60);
  for (const char* key : {"frame", "logic", "render"}) {
    const nlohmann::json& m = f[key];
    EXPECT_GE(m["median"].get<double>(), 0) << key;
    EXPECT_GE(m["p90"].get<double>(), m["median"].get<double>()) << key;
    EXPECT_GE(m["worst"].get<double>(), m["p90"].get<double>()) << key;
  }
  EXPECT_GT(f["frame"]["worst"].get<double>(), 0);
  EXPECT_FALSE(f.contains("gpu"));  // not asked for
  const nlohmann::json j = ReadJson(dump);
  EXPECT_EQ(j["frameStats"]["frames"], 240);
  ExpectBenchmarkDecided(j, 60);
}

TEST(FrameRateRunTest, WindowedRunFeedsTheRealFrameRateToTheBenchmark) {
  TempDir dir;
  const std::string stats = dir.File("frames.json"), dump = dir.File("state.json");
  // A window on the offscreen driver runs on the real clock, paced at 60 frames a second; the
  // intro measures 2 s in, which a loaded machine may reach late.
  const ExeResult r = RunQuelmar("--mute --seconds 5 --gpu-finish --data-dir " + dir.path() +
                                     " --frame-stats " + stats + " --dump-state " + dump,
                                 "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null");
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json f = ReadJson(stats);
  ASSERT_TRUE(f.is_object()) << r.output;
  ASSERT_TRUE(f.contains("gpu")) << f.dump(2);
  EXPECT_GE(f["frame"]["median"].get<double>(), f["gpu"]["median"].get<double>());
  const nlohmann::json j = ReadJson(dump);
  const float fps = j["game"]["benchmark"]["fps"].get<float>();
  EXPECT_GT(fps, 0);
  EXPECT_LE(fps, 70);  // the cap the start-up step sets
  // A loaded machine measures a rate between whole frames.
  ExpectBenchmarkDecided(j, fps);
}
