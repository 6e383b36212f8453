#pragma once
// The game manager's object template: the persistent object and the services it holds.

#include "engine/core/Prefab.h"

namespace scenes {

/// Returns the template every scene's GMLoader instantiates when no game manager exists.
const engine::Prefab& GameManagerPrefab();

}  // namespace scenes
