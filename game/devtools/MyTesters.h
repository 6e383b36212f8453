#pragma once
// The tester panel of the menu: for a signed-in player whose id is in the configured tester
// list it forces what the next runs play (level type, normal level, stampede runners, boss,
// character) through the game manager's tester settings, offers two zone shortcuts and the
// test scene, and probes the cloud record and the game service. Five tabs, one shown at a time.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine
class TesterDropdown;

class MyTesters : public engine::Component {
 public:
  engine::GameObject* panelTesters = nullptr;
  engine::GameObject* fenceGo = nullptr;
  /// The zone screen's OnClickZone (select, store, save and show a zone).
  std::function<void(const std::string&)> zoneManagerRef;
  std::string playerId;
  std::vector<engine::GameObject*> array_settingsMenusPanels;
  std::vector<engine::Image*> array_buttonsImages;
  std::shared_ptr<engine::Sprite> spriteButtonSelected, spriteButtonDeselected;
  engine::GameObject* normalForceGo = nullptr;
  engine::GameObject* stampedeForceGo = nullptr;
  engine::GameObject* bossForceGo = nullptr;
  TesterDropdown* gameModeDd = nullptr;
  TesterDropdown* normalModeDd = nullptr;
  TesterDropdown* normalForceLevelDd = nullptr;
  TesterDropdown* stampedeModeDd = nullptr;
  TesterDropdown* stampedeForceDinoDd = nullptr;
  TesterDropdown* bossModeDd = nullptr;
  TesterDropdown* bossForceDinoDd = nullptr;
  engine::GameObject* playerForceGo = nullptr;
  TesterDropdown* playerModeDd = nullptr;
  TesterDropdown* playerForceDd = nullptr;
  engine::Text* textCloudStatus = nullptr;
  engine::Text* textCloudDataType = nullptr;
  engine::Text* textCloudDataSection = nullptr;
  engine::Text* textCloudDataConsole = nullptr;
  engine::Text* textGameServicesStatus = nullptr;
  engine::Text* textLeaderboardName = nullptr;
  engine::Text* textLeaderboardPlayerRank = nullptr;
  engine::Text* textLeaderboardData = nullptr;
  engine::Text* textLeaderboardConsole = nullptr;
  /// Players allowed to open the panel: configuration ("native.testers"), never code.
  std::vector<std::string> testerPlayerIds;
  /// The scene the test-scene button loads.
  std::string testSceneName;

  // ---- Opening, tabs, closing ------------------------------------------------------------
  /// Opens the panel on tab 0 for a signed-in tester; anyone else: nothing.
  void OnClickTesters();
  /// Shows one tab and stops the probe of another.
  void SwitchTestersMenuTo(int tab);
  /// Hides the panel and stops its probes.
  void OnTestersExit();

  // ---- Forcing the next runs -------------------------------------------------------------
  void SetGameMode();
  void SetNormalMode();
  void SetForceNormalLevel();
  void SetStampedeMode();
  void SetForceStampedeDino();
  void SetBossMode();
  void SetForceBossDino();
  void SetPlayerMode();
  void SetForcePlayer();

  // ---- Shortcuts -------------------------------------------------------------------------
  void MenuQuitarValla();
  void GoToVelo();
  void GoToRex();
  /// Loads the scene of the test components.
  void GoToTestScene();

  // ---- Probes ----------------------------------------------------------------------------
  void CheckForCloud();
  void GetCloudData();
  /// Stores the device record in the cloud (testers only).
  void SetCloudData();
  /// Removes every cloud key (testers only).
  void DeleteCloudData();
  void CheckForGameServices();
  void TestersLoadAllLeaderboards();
  void TestersLoadLeaderData(int board);

  /// True when the signed-in player is in the tester list (an empty id never is).
  bool IsTester(const std::string& id) const;
  /// The tab shown (-1 while the panel is hidden).
  int currentTab() const { return currentTab_; }

 private:
  void RefreshLevelRows();
  void RefreshPlayerRow();
  void GoToZone(const std::string& zoneId);
  bool CurrentPlayerIsTester() const;
  int currentTab_ = -1;
};
