#pragma once
// The game manager's object template: the persistent object and the services it holds.

#include "engine/core/Prefab.h"

class GameManager;

namespace scenes {

/// Returns the template every scene's GMLoader instantiates when no game manager exists.
const engine::Prefab& GameManagerPrefab();

/// Returns the game manager, made from its template when a scene is the first one (tests);
/// adds the services that are built as components of its object (ad policy, achievement
/// rules, tutorial overlay) when they are missing.
GameManager* EnsureGameManager();

}  // namespace scenes
