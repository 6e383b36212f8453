#pragma once
// The runner object of the gameplay scene: body, colliders, the runner component with its
// tuning, the model mount, lane, slide, attack, hurt and death tweens already bound to the
// runner's operations, effects and sounds. The character model itself is built by the runner
// before its first frame, from the catalogue's choice.
//
// The scene builder sets what belongs to the scene (run director, hurt panel and its tween,
// pause button) on the returned component before the scene build ends. The runner carries its
// own swipe detector; a scene with another one sets swipeControllerRef before its build ends.

#include "engine/core/GameObject.h"

namespace u_player_controller {
class UPlayerController;
}

namespace runner_template {
/// Layers the runner's rays look for.
constexpr int kGroundLayer = 6;  ///< Mask 64.
constexpr int kEnemyLayer = 8;   ///< Mask 256.
/// Layer of the runner's own colliders.
constexpr int kRunnerLayer = 3;
}  // namespace runner_template

/// Fills `root` (placed where the runner stands) as the runner; returns its component.
u_player_controller::UPlayerController* BuildRunnerObject(engine::GameObject& root);
