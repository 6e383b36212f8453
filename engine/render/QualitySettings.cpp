/*
 * Keeps the quality level and swap interval in a service of the current engine and turns the level
 * into the renderer's culling limits. The setters only store values; the renderer asks for the
 * limits again for each camera it culls.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"

namespace engine {
namespace {

struct QualityState : Service {
  int level = 2;
  int vsync = 1;
};

QualityState& S() {
  return Engine::Current().Service<QualityState>();
}

}  // namespace

int QualitySettings::GetQualityLevel() {
  return S().level;
}

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  // Level 5 becomes 2 and -1 becomes 0, each with a warning.
  const int clamped = std::clamp(level, 0, static_cast<int>(names().size()) - 1);
  if (clamped != level) LogWarning("Quality level {} is out of range; using {}", level, clamped);
  S().level = clamped;
}

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> kNames{"Low", "Mid", "High"};
  return kNames;
}

QualitySettings::Culling QualitySettings::culling() {
  // Rows follow the level. At Low with a far plane of 100, renderers wholly beyond depth 55 need
  // 24 pixels instead of 4.
  static constexpr Culling kByLevel[] = {
      {4, 0.55f, 24, 1e9f, 10, false}, {1, 1, 1, 64, 10, true}, {0, 1, 0, 32, 10, true}};
  return kByLevel[std::clamp(S().level, 0, 2)];
}

int QualitySettings::vSyncCount() {
  return S().vsync;
}
void QualitySettings::SetVSyncCount(int count) {
  S().vsync = std::max(0, count);
}

}  // namespace engine
