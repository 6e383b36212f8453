#pragma once
// The two on-screen performance read-outs fed by FpsMemoryCounter. MyCustomFpsCounter is the
// overlay the graphics settings switch on (frame rates, frame time, memory, quality level);
// MyFpsCounter is a one-line frame-rate label. Both refresh on a repeated call in game time
// while switched on, so they stand still while the game is paused.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

class MyCustomFpsCounter : public engine::Component {
 public:
  float startWaitSeconds = 0.5f;
  float refreshRateSeconds = 0.5f;
  engine::Vec4 colorFpsNormal{0.35f, 1, 0.45f, 1};
  engine::Vec4 colorFpsWarning{1, 0.85f, 0.2f, 1};
  engine::Vec4 colorFpsCritical{1, 0.3f, 0.25f, 1};
  engine::Text* textFps = nullptr;
  engine::Text* textFpsMin = nullptr;
  engine::Text* textFpsMax = nullptr;
  engine::Text* textFpsAverage = nullptr;
  engine::Text* textFpsRender = nullptr;
  engine::Text* textMemTotal = nullptr;
  engine::Text* textMemAlloc = nullptr;
  engine::Text* textMemMono = nullptr;
  engine::Text* textQuality = nullptr;

  /// Refreshes the quality label, then starts "SetData".
  void OnEnable() override;
  /// Cancels "SetData".
  void OnDisable() override;
  /// Refreshes the quality label from the current quality level.
  void UpdateHeavyData();
  /// Refreshes the frame-rate, frame-time and memory labels from the counter.
  void SetData();
};

class MyFpsCounter : public engine::Component {
 public:
  float auto_fps = 0;
  engine::Text* fpsText = nullptr;
  engine::Vec4 colorNormal{0.35f, 1, 0.45f, 1};
  engine::Vec4 colorWarning{1, 0.85f, 0.2f, 1};
  engine::Vec4 colorCritical{1, 0.3f, 0.25f, 1};

  /// Starts "ShowFPS" at once and every second.
  void OnEnable() override;
  void OnDisable() override;
  /// Refreshes the label: "FPS: " and the last frame rate, or "FPS: --" without a counter.
  void ShowFPS();
};

namespace fps_text {
/// The "000" format stripped of its leading zeros: 0 -> "", 7 -> "7", 120 -> "120".
std::string Count(long long value);
/// At most the first four characters of a frame time's shortest text: 16.666666 -> "16.6".
std::string RenderMs(float ms);
/// Bytes as whole mebibytes stripped of leading zeros: below half a mebibyte -> "".
std::string Mebibytes(long long bytes);
/// "Quaulity Low", "Quaulity Mid", "Quaulity High"; empty for any other level.
std::string QualityLabel(int level);
}  // namespace fps_text
