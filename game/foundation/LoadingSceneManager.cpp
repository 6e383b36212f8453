/*
 * Carries a scene change across an intermediate scene: the static target is stored before the
 * switch and read by the Loading routine once that scene has started. OnStart resets the screen
 * and picks a tip, then Loading runs the fades, the asset clean-up and the background load in
 * sequence. The two setters keep a copy of what they show.
 */
#include "game/foundation/LoadingSceneManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/foundation/GameManager.h"

std::string LoadingSceneManager::sceneToLoad;

void LoadingSceneManager::LoadScene(const std::string& sceneName) {
  sceneToLoad = sceneName;
  engine::SceneManager::LoadScene(kLoadingScene);
}

int& LoadingSceneManager::TipsCounter() {
  static int local = 0;
  return GameManager::instance ? GameManager::instance->loadingTipsCounter : local;
}

void LoadingSceneManager::SetOpacity(float a) {
  auto_opacity = a;
  if (canvasGroup) canvasGroup(a);
}

void LoadingSceneManager::SetProgress(float fill, const std::string& text) {
  auto_fill = fill;
  auto_text = text;
  if (loadingBarFill) loadingBarFill(fill);
  if (loadingText) loadingText(text);
}

void LoadingSceneManager::OnStart() {
  SetOpacity(0);
  SetProgress(0, "0%");
  if (!tips.empty()) {
    for (auto& tip : tips)
      if (tip) tip->SetActive(false);
    int& counter = TipsCounter();
    int i = counter;
    // With three tips the counter is left at 1, 2 and then 3; the 3 is out of range, so the next
    // load starts again at tip 0.
    if (i < 0 || i >= static_cast<int>(tips.size())) i = 0;
    if (tips[i]) tips[i]->SetActive(true);
    tipsCurrentIndex = i;
    counter = i + 1;
  }
  StartRoutine("Loading", Loading());
}

engine::Routine LoadingSceneManager::Fade(float from, float to, float duration) {
  float elapsed = 0;
  SetOpacity(from);
  while (elapsed < duration) {
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
    const float t = std::clamp(duration > 0 ? elapsed / duration : 1.0f, 0.0f, 1.0f);
    SetOpacity(from + (to - from) * t);
  }
  // Sets the exact end value, also when the duration is zero and the loop never runs.
  SetOpacity(to);
}

engine::Routine LoadingSceneManager::Loading() {
  if (sceneToLoad.empty()) {
    engine::LogError("LoadingSceneManager: No target scene specified. Use LoadScene(sceneName).");
    co_return;
  }
  co_await engine::Seconds(0.1f);
  co_await Fade(0, 1, fadeInDuration);
  auto unload = engine::SceneManager::UnloadUnusedAssets();
  // A plain frame loop: this compiler mishandles captures in a co_await'ed predicate.
  while (!unload->isDone)
    co_await engine::NextFrame();

  loadStartTime = engine::Time::time();
  auto load = engine::SceneManager::LoadSceneAsync(sceneToLoad);
  // Activation is held back so that the target cannot replace this scene before the fade-out has
  // finished.
  load->allowSceneActivation = false;
  float smooth = 0;
  while (!load->isDone) {
    // Progress is scaled so that 0.9, which counts as loaded below, fills the bar: 0.45 shows as
    // 50%.
    const float target = std::clamp(load->progress / 0.9f, 0.0f, 1.0f);
    const float step = 1.5f * engine::Time::deltaTime();
    // A gap no larger than one step is closed exactly, so the bar cannot swing around its target.
    // A frame of 0.02 s allows a step of 0.03.
    smooth = std::abs(target - smooth) <= step ? target : smooth + (target > smooth ? step : -step);
    SetProgress(smooth, fmt::format("{}%", std::lround(smooth * 100)));
    if (load->progress >= 0.9f && engine::Time::time() - loadStartTime >= minimumLoadingTime) {
      SetProgress(1, "100%");
      co_await Fade(1, 0, fadeOutDuration);
      load->allowSceneActivation = true;
      co_await engine::NextFrame();
      co_return;  // the target replaces this scene at the end of the frame
    }
    co_await engine::NextFrame();
  }
}
