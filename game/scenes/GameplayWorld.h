#pragma once
// The world half of the gameplay scene: the runner, the three room chains with their level
// choice and spawners, the mini-bosses and the corridor, all set into the run director's
// references. The models and room templates come from the runner's and the world's template
// builders.

namespace engine {
class GameObject;
}
namespace u_gameplay_manager {
class UGameplayManager;
}
namespace u_player_controller {
class UPlayerController;
}

struct GameplayWorld {
  engine::GameObject* runner = nullptr;       ///< The runner object (placed at x = -5).
  engine::GameObject* runnerMover = nullptr;  ///< The parent of the runner's model.
  u_player_controller::UPlayerController* runnerController = nullptr;
};

/// Makes the world objects in the open scene and fills the director's references to them.
GameplayWorld BuildGameplayWorld(u_gameplay_manager::UGameplayManager& director);
