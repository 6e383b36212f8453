#pragma once
// The loading screen of "MyLoadingScene": shows the next tip, fades in, frees unused memory,
// loads the target scene in the background while the bar fills (at most 1.5 per second), keeps
// the screen up for at least 2 game seconds of loading, fades out and lets the target take over.
// Every wait and fade runs on game time.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LoadingSceneManager : public engine::Component {
 public:
  static constexpr const char* kLoadingScene = "MyLoadingScene";

  float fadeInDuration = 0.5f;   ///< Game seconds.
  float fadeOutDuration = 0.5f;  ///< Game seconds.
  float minimumLoadingTime = 2;  ///< Game seconds from the background load to the fade-out.
  /// The screen's opacity, the bar's fill (0 … 1) and the percentage text; the scene binds
  /// them to its canvas group, bar image and text. Unbound ones are skipped.
  std::function<void(float)> canvasGroup;
  std::function<void(float)> loadingBarFill;
  std::function<void(const std::string&)> loadingText;
  std::vector<engine::Ref<engine::GameObject>> tips;
  int tipsCurrentIndex = 0;
  /// The target scene; survives the switch to the loading scene.
  static std::string sceneToLoad;
  float loadStartTime = 0;

  // What the screen shows now (also when nothing is bound).
  float auto_opacity = 0;
  float auto_fill = 0;
  std::string auto_text;

  /// Stores the target and switches to the loading scene at once (end of this frame).
  static void LoadScene(const std::string& sceneName);
  /// Where the tip rotation lives between loads: the game manager's counter, or a local one
  /// when there is no game manager.
  static int& TipsCounter();

  void OnStart() override;

 private:
  engine::Routine Loading();
  engine::Routine Fade(float from, float to, float duration);
  void SetOpacity(float a);
  void SetProgress(float fill, const std::string& text);
};
