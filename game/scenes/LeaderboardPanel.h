#pragma once
// The in-game leaderboard panel's screen: three tabs (best score, best distance, best levels),
// ten rows with rank, avatar, name and value, and the player's own row; bound to
// UUiCustomLeaderboard. A menu button switches it on; its close button switches it off.

#include <string>

namespace engine {
class GameObject;
}
namespace u_ui_custom_leaderboard {
class UUiCustomLeaderboard;
}

namespace scenes {

/// Builds the hidden panel under a canvas, with the configured board ids.
u_ui_custom_leaderboard::UUiCustomLeaderboard* BuildLeaderboardPanel(engine::GameObject* canvas);

}  // namespace scenes
