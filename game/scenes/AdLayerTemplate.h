#pragma once
// The ad layer of the game manager's object tree: consent, the ads service's start-up, the
// five ad format modules and the ad policy, which every scene reaches through the game
// manager's myAdsManager.

class GameManager;
namespace engine {
class GameObject;
}

namespace scenes {

/// Builds the ad layer under `root` and sets the game manager's myAdsManager.
void BuildAdLayer(engine::GameObject& root, GameManager& gm);

}  // namespace scenes
