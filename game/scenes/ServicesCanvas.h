#pragma once
// The persistent screens of the platform services and developer tools, built into the game
// manager's tree so they live as long as it does: the FPS overlay (and its counter), and the
// panels the services show over every scene.

namespace engine {
class GameObject;
}
class GameManager;

namespace scenes {

/// Builds the services' screens under the game manager's object and sets its references.
void BuildServicesScreens(engine::GameObject& root, GameManager& gm);

}  // namespace scenes
