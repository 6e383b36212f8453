#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/FrameStats.h"

using engine::FrameStats;
using Measure = FrameStats::Measure;

namespace {

FrameStats::Frame FrameOf(double periodSeconds, double frameMs, double gpuMs = -1) {
  FrameStats::Frame f;
  f.periodSeconds = periodSeconds;
  f.ms = {frameMs, frameMs / 2, frameMs / 4, gpuMs};
  return f;
}

}  // namespace

TEST(FrameStatsTest, WholeRunMedianNinetiethPercentileAndWorst) {
  FrameStats stats;
  // 1 to 1000 ms in a shuffled order: the figures do not depend on the order of frames.
  for (int i = 0; i < 1000; ++i)
    stats.Record(FrameOf(1.0 / 60, (i * 37) % 1000 + 1.0));
  const FrameStats::Summary s = stats.Of(Measure::Frame);
  EXPECT_EQ(s.frames, 1000);
  EXPECT_NEAR(s.median, 500, 5);  // bins are 1 % wide
  EXPECT_NEAR(s.p90, 900, 9);
  EXPECT_DOUBLE_EQ(s.worst, 1000);
  EXPECT_NEAR(stats.Of(Measure::Logic).median, 250, 2.5);
  // More frames than the ring holds: the whole run still counts, the ring keeps the newest.
  EXPECT_EQ(stats.frames(), 1000);
  EXPECT_EQ(stats.recentCount(), FrameStats::kRecentFrames);
  EXPECT_DOUBLE_EQ(stats.Recent(0).ms[0], (999 * 37) % 1000 + 1.0);
}

TEST(FrameStatsTest, GpuFinishCountsOnlyFramesThatMeasuredIt) {
  FrameStats stats;
  EXPECT_EQ(stats.Of(Measure::Gpu).frames, 0);
  stats.Record(FrameOf(1.0 / 60, 8));
  EXPECT_FALSE(stats.ToJson().contains("gpu"));
  stats.Record(FrameOf(1.0 / 60, 8, 3));
  EXPECT_EQ(stats.Of(Measure::Gpu).frames, 1);
  EXPECT_DOUBLE_EQ(stats.Of(Measure::Gpu).worst, 3);
  EXPECT_TRUE(stats.ToJson().contains("gpu"));
  stats.Reset();
  EXPECT_EQ(stats.frames(), 0);
  EXPECT_EQ(stats.Of(Measure::Frame).frames, 0);
}

TEST(FrameStatsTest, AverageFrameRateCoversTheLastSecond) {
  FrameStats stats;
  EXPECT_FALSE(stats.averageFps());  // no frame yet: no counter reading
  for (int i = 0; i < 120; ++i)
    stats.Record(FrameOf(1.0 / 60, 5));
  EXPECT_EQ(stats.averageFps(), 60);
  // A slow second after the fast ones: the reading is the slow second's.
  for (int i = 0; i < 30; ++i)
    stats.Record(FrameOf(1.0 / 30, 5));
  EXPECT_EQ(stats.averageFps(), 30);
  const nlohmann::json j = stats.ToJson();
  EXPECT_EQ(j["frames"], 150);
  EXPECT_EQ(j["averageFps"], 30);
  for (const char* key : {"frame", "logic", "render"})
    EXPECT_TRUE(j[key].contains("p90")) << key;
}

TEST(FrameStatsTest, ABracketedFrameSplitsItsLogicFromTheRenderSubmit) {
  FrameStats stats;
  stats.BeginFrame(1.0 / 60);
  stats.AddRenderMs(2.5);  // more than the tick took: the logic is never negative
  stats.EndLogic();
  stats.EndFrame();
  stats.EndFrame();  // a second end without a begin records nothing
  ASSERT_EQ(stats.frames(), 1);
  const FrameStats::Frame& f = stats.Recent(0);
  EXPECT_DOUBLE_EQ(f.ms[static_cast<int>(Measure::Render)], 2.5);
  EXPECT_DOUBLE_EQ(f.ms[static_cast<int>(Measure::Logic)], 0);
  EXPECT_LT(f.ms[static_cast<int>(Measure::Gpu)], 0);
  EXPECT_GE(f.ms[static_cast<int>(Measure::Frame)], 0);
  EXPECT_DOUBLE_EQ(f.periodSeconds, 1.0 / 60);
}
