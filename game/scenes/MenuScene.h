#pragma once
// The menu scene "1_QM_Menu": the zone's start room with the chosen character idling in 3D,
// and over it the zone screen (fence or play controls), the top bar and free rewards, the
// character shop with its powers, the weather menu, the settings tabs, the travel map and the
// pop-ups, every scene-bound event wired.

inline constexpr const char* kMenuScene = "1_QM_Menu";

/// Registers the menu scene's builder and its part of the state dump (once per process).
void RegisterMenuScene();
