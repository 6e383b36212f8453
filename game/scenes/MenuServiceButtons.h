#pragma once
// The menu's entries to the game services and the developer tools: the achievements view
// under the zone screen's buttons; the in-game leaderboard and the screenshot share at the
// zone screen's right; the cloud-save choice and the support mail in the settings' data tab;
// the tester button beside the player's id on the settings card. The leaderboard and tester
// panels are built over the menu's screens; the cloud-save, share and mail pieces are the game
// manager's (they live as long as it does).

namespace engine {
class GameObject;
}
class UUiZoneUnlock;

namespace scenes {

/// Where the menu scene puts the services' entries.
struct MenuServiceSlots {
  engine::GameObject* menuCanvas = nullptr;    ///< Hidden while a screenshot is taken.
  engine::GameObject* leftButtons = nullptr;   ///< The zone screen's column of buttons.
  engine::GameObject* zoneContent = nullptr;   ///< The zone screen's content.
  engine::GameObject* dataTab = nullptr;       ///< The settings' user-data tab.
  engine::GameObject* settingsCard = nullptr;  ///< The settings card (tabs, version, id).
  engine::GameObject* fence = nullptr;         ///< The fence the tester panel can hide.
  UUiZoneUnlock* zones = nullptr;              ///< The zone screen (the testers' shortcuts).
};

/// Adds the buttons and panels, and binds them.
void AddMenuServices(const MenuServiceSlots& slots);

}  // namespace scenes
