#pragma once
// The tester panel's screen: a window over the menu with five tabs (zones and the test scene,
// level forcing, character forcing, the cloud probe, the game-services probe), bound to
// MyTesters. The menu's tester button calls OnClickTesters.

namespace engine {
class GameObject;
}
class MyTesters;

namespace scenes {

/// The scene of the test components, reached from the tester panel.
constexpr const char* kTestComponentsScene = "QM_TestComponents";

/// Builds the hidden tester panel under a canvas; the tester ids come from the configuration.
MyTesters* BuildTesterPanel(engine::GameObject* canvas);
/// Registers the test components' scene.
void RegisterTestComponentsScene();

}  // namespace scenes
