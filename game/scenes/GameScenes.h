#pragma once
// Registers the game's scenes by name: "0_QM_Intro" (the first scene), "MyLoadingScene" and,
// as they exist, the menu and the run.

namespace scenes {

/// Registers every scene builder of the game with the engine's scene manager.
void RegisterGameScenes();
/// The scene the game starts in.
constexpr const char* kFirstScene = "0_QM_Intro";

}  // namespace scenes
