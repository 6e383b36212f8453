#pragma once
// A running quality controller a scene may hold: every few game seconds it moves the quality
// level one step down below 25 frames per second or up above 55, scaling the render
// resolution with the level.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class DynamicQualityScaler : public engine::Component {
 public:
  float initialSecondsToSkip = 1;  ///< Game seconds before the first check.
  float checkInterval = 3;         ///< Game seconds between checks.
  int targetFPS = 60;
  int lowFPSThreshold = 25;
  int highFPSThreshold = 55;
  int currentQualityLevel = 0;
  std::vector<std::string> qualityLetters;  ///< A short label per level.
  std::string auto_QualityLetter;
  std::array<float, 3> array_resolutionScales{0.6f, 0.8f, 1.0f};
  float currentScale = 1;
  engine::Vec2 auto_originalScreenRes{0}, auto_clampedScreenRes{0}, auto_currentScreenRes{0};
  bool isTestFps = false;
  float fpsTestValue = 60;
  float fpsAvg = 60;
  int auto_startQualityLevel = 0;

  void OnStart() override;
  void OnAppQuit() override;
  /// Checks the frame rate after initialSecondsToSkip, then every checkInterval (game time).
  void StartChecking();
  void StopChecking();
  void CheckPerformance();
  void DowngradeQuality();
  void UpgradeQuality();
  void ApplySettings();
  void SettingsSetQualityLevel(int level);
  void SettingsResetQualityLevel();

 private:
  void TakeLevelEntries();
  void SetScaledResolution();
};
