#pragma once
// The gameplay scene "2_QM_GamePlay": the run director with its level objects, the corridor,
// the runner, the run display and the game-over screen, with every scene-bound event wired.

#include <string>

inline constexpr const char* kGameplayScene = "2_QM_GamePlay";

/// Registers the gameplay scene's builder (once per process).
void RegisterGameplayScene();

/// The scene the menu buttons go to: the menu, or the first scene until the menu exists.
std::string MenuScene();

/// Loads a scene through the loading screen, or straight when there is no loading scene.
void LoadSceneFromRun(const std::string& scene);
