#pragma once
// The game's own frame times (an engine service). The driver brackets each frame:
//
//   stats.BeginFrame(realDelta);   // realDelta is the frame's period
//   engine.TickLogic(realDelta);
//   stats.EndLogic();
//   ... Window::Present of the previous frame, then
//   engine.TickRender();           // the renderer adds its submit time inside
//   ... screenshots, then, when measuresGpu(), the GPU finish:
//   stats.BeginGpuWait(); renderer.Finish(); stats.EndGpuWait();
//   stats.EndFrame();
//
// (A driver that ticks whole frames with Engine::Tick calls EndLogic after it: the render
// submit is taken out of the logic.)
//
// Per frame it keeps the frame's work (begin to end, without the wait for the frame-rate cap),
// the logic (the tick without the render submit), the render submit and, when asked, the wait
// for the GPU to finish. The last frames stay in a ring; the whole run's median, 90th
// percentile and worst come from histograms with 1 % wide bins. Nothing is allocated per frame.
//
// averageFps() is the running frame-rate counter that the quality code reads: whole frames
// per second over the last second of frame periods (the simulated clock in headless runs).

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Engine.h"

namespace engine {

class FrameStats : public Service {
 public:
  enum class Measure { Frame, Logic, Render, Gpu, Count };
  static constexpr int kMeasures = static_cast<int>(Measure::Count);
  /// Frames kept in the ring of recent frames.
  static constexpr int kRecentFrames = 600;
  /// Real seconds of frame periods that the frame-rate average covers.
  static constexpr double kFpsWindowSeconds = 1.0;

  struct Frame {
    double periodSeconds = 0;               ///< Real time since the previous frame began.
    std::array<double, kMeasures> ms = {};  ///< By Measure; Gpu is negative when not measured.
  };
  struct Summary {
    int64_t frames = 0;
    double median = 0, p90 = 0, worst = 0;  ///< Milliseconds.
  };

  // ---- Driving ------------------------------------------------------------------------------
  void BeginFrame(double periodSeconds);
  void EndLogic();
  void BeginGpuWait();
  void EndGpuWait();
  void EndFrame();
  /// Adds render submit time to the frame in progress (the renderer calls it).
  void AddRenderMs(double ms) { current_.ms[Index(Measure::Render)] += ms; }
  /// Whether the driver waits for the GPU's finish each frame and times it.
  void SetMeasureGpu(bool on) { measureGpu_ = on; }
  bool measuresGpu() const { return measureGpu_; }
  /// Records a finished frame directly (tests and benchmarks that time frames themselves).
  void Record(const Frame& frame);
  /// Forgets every frame.
  void Reset();

  // ---- Reading ------------------------------------------------------------------------------
  /// The whole run's figures of one measure since the last Reset.
  Summary Of(Measure m) const;
  /// Frames recorded since the last Reset.
  int64_t frames() const { return frames_; }
  /// The recent frames, 0 the newest; i < recentCount().
  const Frame& Recent(int i) const;
  int recentCount() const { return recentCount_; }
  /// Whole frames per second over the last kFpsWindowSeconds; none before the first frame.
  std::optional<int> averageFps() const;
  /// {frames, averageFps, frame, logic, render[, gpu]: {median, p90, worst}} in milliseconds.
  nlohmann::json ToJson() const;

 private:
  static constexpr int Index(Measure m) { return static_cast<int>(m); }
  static constexpr int kBins = 2048;  // 1 % steps from 1 µs: up to about 700 s
  static int BinOf(double ms);
  static double BinValue(int bin);

  using Clock = std::chrono::steady_clock;
  Clock::time_point begin_{}, logicEnd_{}, gpuBegin_{};
  Frame current_;
  bool measureGpu_ = false;
  bool inFrame_ = false;

  std::array<Frame, kRecentFrames> recent_{};
  int newest_ = -1, recentCount_ = 0;
  int64_t frames_ = 0;
  std::array<std::array<uint32_t, kBins>, kMeasures> histogram_{};
  std::array<int64_t, kMeasures> counted_{};
  std::array<double, kMeasures> worst_{};
};

}  // namespace engine
