/*
 * Turns the latest sample of the shared FpsMemoryCounter into label text and colours. Each
 * component starts a named repeating call when enabled and cancels it by the same name when
 * disabled. In between, each tick looks the counter up again, formats its figures and writes them
 * to whichever labels are set. Nothing is measured here, so a refresh between two samples shows
 * the same numbers again.
 */
#include "game/devtools/FpsOverlays.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "game/devtools/FpsMemoryCounter.h"
#include "game/foundation/DevicePlatform.h"

namespace fps_text {

namespace {
std::string StripLeadingZeros(std::string text) {
  const size_t first = text.find_first_not_of('0');
  // All zeros ("000") has no first digit to keep, and substr would throw on npos, hence the
  // separate empty result.
  return first == std::string::npos ? std::string() : text.substr(first);
}
}  // namespace

std::string Count(long long value) {
  // The sign is added after stripping, since a leading "-" would shield the zeros: -7 becomes
  // "007", then "7", then "-7".
  if (value < 0) return "-" + StripLeadingZeros(fmt::format("{:03d}", -value));
  return StripLeadingZeros(fmt::format("{:03d}", value));
}

std::string RenderMs(float ms) {
  // Cuts rather than rounds, so 9.87654 shows as "9.87" and 16.68 as "16.6".
  return fmt::format("{}", ms).substr(0, 4);
}

std::string Mebibytes(long long bytes) {
  // 2^-20 is one over 1048576, so 1572864 bytes give 1.5, which rounds to "2".
  const float mib = float(bytes) * std::ldexp(1.0f, -20);
  // "F0" rounds halves away from zero.
  return StripLeadingZeros(fmt::format("{}", (long long)std::lround(mib)));
}

std::string QualityLabel(int level) {
  static const char* const kLabels[] = {"Quaulity Low", "Quaulity Mid", "Quaulity High"};
  return level >= 0 && level < 3 ? kLabels[level] : "";
}

}  // namespace fps_text

void MyCustomFpsCounter::OnEnable() {
  // SetData leaves the quality label alone, so it is filled here.
  UpdateHeavyData();
  CallRepeating("SetData", startWaitSeconds, refreshRateSeconds, [this] { SetData(); });
}

void MyCustomFpsCounter::OnDisable() {
  CancelCalls("SetData");
}

void MyCustomFpsCounter::UpdateHeavyData() {
  const std::string label = fps_text::QualityLabel(DevicePlatform::Current().GetQualityLevel());
  if (textQuality && !label.empty()) textQuality->text = label;
}

void MyCustomFpsCounter::SetData() {
  FpsMemoryCounter* counter = FpsMemoryCounter::instance.get();
  // Without a counter the labels keep their last texts.
  if (!counter) return;
  if (textFps) {
    textFps->text = "fps:" + fps_text::Count(counter->lastValue);
    // The order must match the levels LevelOf returns: 0 normal, 1 warning, 2 critical.
    const engine::Vec4* colors[] = {&colorFpsNormal, &colorFpsWarning, &colorFpsCritical};
    if (counter->currentLevel >= 0 && counter->currentLevel < 3)
      textFps->color = *colors[counter->currentLevel];
  }
  if (textFpsMin) textFpsMin->text = "min:" + fps_text::Count(counter->lastMinimum);
  if (textFpsMax) textFpsMax->text = "max:" + fps_text::Count(counter->lastMaximum);
  if (textFpsAverage) textFpsAverage->text = "avg:" + fps_text::Count(counter->lastAverage);
  if (textFpsRender) textFpsRender->text = "[" + fps_text::RenderMs(counter->lastRenderMs) + "ms]";
  if (textMemTotal)
    textMemTotal->text = "total:" + fps_text::Mebibytes(counter->lastTotalMemory) + "mb";
  if (textMemAlloc)
    textMemAlloc->text = "alloc:" + fps_text::Mebibytes(counter->lastAllocatedMemory) + "mb";
  if (textMemMono)
    textMemMono->text = "mono:" + fps_text::Mebibytes(counter->lastManagedMemory) + "mb";
}

void MyFpsCounter::OnEnable() {
  ShowFPS();
  CallRepeating("ShowFPS", 1, 1, [this] { ShowFPS(); });
}

void MyFpsCounter::OnDisable() {
  CancelCalls("ShowFPS");
}

void MyFpsCounter::ShowFPS() {
  if (!fpsText) return;
  FpsMemoryCounter* counter = FpsMemoryCounter::instance.get();
  if (!counter) {
    fpsText->text = "FPS: --";
    return;
  }
  auto_fps = float(counter->lastValue);
  fpsText->text = fmt::format("FPS: {}", counter->lastValue);
  // These limits are fixed here and independent of the counter's thresholds: 25 is a warning on
  // this label but critical on the other overlay at the default criticalFps of 30.
  fpsText->color = auto_fps > 49 ? colorNormal : auto_fps > 20 ? colorWarning : colorCritical;
}
