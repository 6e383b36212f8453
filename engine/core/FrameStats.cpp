/*
 * Times each frame with a steady clock and keeps the result in two places: a ring of recent
 * frames, and one logarithmic histogram per measure for the whole run. The Begin and End calls
 * fill a single frame in progress, which EndFrame hands to Record to update both. Percentiles are
 * read from the histograms, the frame rate from the ring.
 */
#include "engine/core/FrameStats.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

constexpr double kFirstBinMs = 0.001;
const double kLogStep = std::log(1.01);

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int FrameStats::BinOf(double ms) {
  // The negated test also sends NaN to bin 0, along with zero and negative times.
  if (!(ms > kFirstBinMs)) return 0;
  // For 16.7 ms, ln(16700) / ln(1.01) is about 977.2, so bin 977; BinValue(977) gives its middle,
  // about 16.75 ms.
  const double bin = std::log(ms / kFirstBinMs) / kLogStep;
  // Clamped before the cast, because converting a double beyond int's range is undefined.
  return static_cast<int>(std::min(bin, static_cast<double>(kBins - 1)));
}

double FrameStats::BinValue(int bin) {
  return kFirstBinMs * std::exp((bin + 0.5) * kLogStep);
}

void FrameStats::BeginFrame(double periodSeconds) {
  current_ = Frame{};
  current_.periodSeconds = periodSeconds;
  // Stays negative unless EndGpuWait runs, which makes Record skip the measure.
  current_.ms[Index(Measure::Gpu)] = -1;
  begin_ = Clock::now();
  logicEnd_ = begin_;
  inFrame_ = true;
}

void FrameStats::EndLogic() {
  logicEnd_ = Clock::now();
  const double tick = Ms(logicEnd_ - begin_);
  // Render time counts here only if it was added before this call; a render submitted after the
  // tick leaves nothing to subtract.
  current_.ms[Index(Measure::Logic)] = std::max(0.0, tick - current_.ms[Index(Measure::Render)]);
}

void FrameStats::BeginGpuWait() {
  gpuBegin_ = Clock::now();
}

void FrameStats::EndGpuWait() {
  current_.ms[Index(Measure::Gpu)] = Ms(Clock::now() - gpuBegin_);
}

void FrameStats::EndFrame() {
  if (!inFrame_) return;
  inFrame_ = false;
  current_.ms[Index(Measure::Frame)] = Ms(Clock::now() - begin_);
  Record(current_);
}

void FrameStats::Record(const Frame& frame) {
  newest_ = (newest_ + 1) % kRecentFrames;
  recent_[newest_] = frame;
  recentCount_ = std::min(recentCount_ + 1, kRecentFrames);
  ++frames_;
  for (int m = 0; m < kMeasures; ++m) {
    const double ms = frame.ms[m];
    if (ms < 0) continue;  // not measured this frame
    ++histogram_[m][BinOf(ms)];
    ++counted_[m];
    worst_[m] = std::max(worst_[m], ms);
  }
}

void FrameStats::Reset() {
  newest_ = -1;
  recentCount_ = 0;
  frames_ = 0;
  for (auto& h : histogram_)
    h.fill(0);
  counted_.fill(0);
  worst_.fill(0);
}

FrameStats::Summary FrameStats::Of(Measure measure) const {
  const int m = Index(measure);
  Summary s;
  s.frames = counted_[m];
  if (s.frames == 0) return s;
  s.worst = worst_[m];
  // The value of the frame at a rank: the bin that holds it, never above the worst frame.
  auto at = [&](double fraction) {
    // With 5 frames the median has rank ceil(2.5) = 3.
    const int64_t rank = static_cast<int64_t>(std::ceil(fraction * static_cast<double>(s.frames)));
    int64_t seen = 0;
    for (int b = 0; b < kBins; ++b) {
      seen += histogram_[m][b];
      if (seen >= std::max<int64_t>(rank, 1)) return std::min(BinValue(b), s.worst);
    }
    return s.worst;
  };
  s.median = at(0.5);
  s.p90 = at(0.9);
  return s;
}

const FrameStats::Frame& FrameStats::Recent(int i) const {
  // C++ remainders keep the sign, hence the added length: newest_ 2 and i 5 give -3, then slot
  // 597.
  return recent_[((newest_ - i) % kRecentFrames + kRecentFrames) % kRecentFrames];
}

std::optional<int> FrameStats::averageFps() const {
  if (recentCount_ == 0) return std::nullopt;
  double seconds = 0;
  int counted = 0;
  // The frame that crosses the window still counts: periods of 0.3 s take 4 frames and 1.2 s,
  // giving 3 fps.
  for (int i = 0; i < recentCount_ && seconds < kFpsWindowSeconds; ++i) {
    seconds += Recent(i).periodSeconds;
    ++counted;
  }
  if (seconds <= 0) return std::nullopt;
  return static_cast<int>(std::lround(counted / seconds));
}

nlohmann::json FrameStats::ToJson() const {
  static constexpr const char* kNames[kMeasures] = {"frame", "logic", "render", "gpu"};
  nlohmann::json out = {{"frames", frames_}};
  const auto fps = averageFps();
  out["averageFps"] = fps ? nlohmann::json(*fps) : nlohmann::json(nullptr);
  for (int m = 0; m < kMeasures; ++m) {
    const Summary s = Of(static_cast<Measure>(m));
    if (s.frames == 0 && m == Index(Measure::Gpu)) continue;
    out[kNames[m]] = {{"median", s.median}, {"p90", s.p90}, {"worst", s.worst}};
  }
  return out;
}

}  // namespace engine
