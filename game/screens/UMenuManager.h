#pragma once
// The menu scene's director and its small companions.
//
// UMenuManager prepares the panels when the scene starts, shows the what's-new notice once per
// install and the top banner a second later, sends the character off to a run, moves the
// player between zones on the travel map (with the velo and rex locks), publishes the records
// to the leaderboards and refreshes the level-up badges after a free reward.
// UCameraFollow is the menu camera and the background scroll, u_menu_playRandomIdleAnim plays
// a menu character's idles in turn, UValleyStartDinos picks one of two dinosaurs of the first
// zone's scenery.
//
// Waits: the banner and the travel map come after 1 s of real time on the manager's object;
// the idle variety runs in game time.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/i18n/Localization.h"

namespace engine {
class Animator;
class Image;
class Material;
class Text;
class Tween;
}  // namespace engine
class MyLevelUpChecker;
class UUiZoneUnlock;
namespace u_ui_characters {
class UUiCharacters;
}

namespace u_menu_manager {

class UMenuManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> canvasGo;
  engine::Ref<engine::GameObject> panel_topMenu, panel_topWithAds, panel_rewards, panel_lowLevels,
      panel_MainMap, panel_TouchProtector, panel_WhatsNew, panel_black;
  engine::Ref<engine::Image> imageMapChangerIcon;
  engine::Ref<engine::GameObject> fenceGo;
  std::array<std::string, 3> leaderboardIds{"board_best_score", "board_best_distance",
                                            "board_best_levels"};
  engine::Ref<engine::Tween> tweenLevelIn, tweenLevelOut;
  engine::Ref<engine::Tween> tweenPlayerGoInTunnel, tweenPlayerGoToPlay;
  engine::Ref<engine::Tween> tweenMapChanger;
  std::string auto_levelToTravel;
  engine::Ref<u_ui_characters::UUiCharacters> charactersRef;
  engine::Ref<UUiZoneUnlock> zonesRef;
  engine::Ref<MyLevelUpChecker> lowLevelUpCheckerRef;
  std::shared_ptr<engine::Material> matScrollingFog;
  /// The texts a travel lock shows when it refuses, in the player's language.
  engine::LocalizedString stringToUnlockVelo{"UI", "travel_locked_velo"};
  engine::LocalizedString stringToUnlockRex{"UI", "travel_locked_rex"};
  /// The text of the game manager's info panel that a refusal writes.
  engine::Ref<engine::Text> textMessageInfo;
  int index = 0;
  /// Play was pressed: the scene is on its way out, nothing more comes in (the banner).
  bool auto_isLeaving = false;
  /// The last travel refusal shown (the game manager's info panel shows it too).
  std::string auto_lastMessage;

  void OnStart() override;

  void OnClickPlayButton();
  /// Loads the gameplay scene through the loading scene (end of the leave animation).
  void LoadGamepLevel();
  void OnClickQz1Valley();
  void OnClickQz1Brachi();
  void OnClickQz1Dilo();
  void OnClickQz1Velo();
  void OnClickQz1Rex();
  /// Shows the travel destination on the zone screen (during the travel map animation).
  void ChengeLevel();
  void AnimRunningOn();
  void AnimRunningOff();
  /// Submits the three records and opens the leaderboards view.
  void ShowLeaderboard();
  /// Refreshes the badge strip and, while the fence shows, the zone's buy badges.
  void CheckAllLevelUpIcons();
  void EnableMenuTopPanel(bool enable);

  /// The menu's part of the state dump: zone and character shown, the open panels.
  nlohmann::json DumpState() const;

 private:
  void Travel(const std::string& zoneId, int zoneIndex, bool allowed,
              const engine::LocalizedString& refusal);
  engine::Animator* ModelAnimator() const;
};

/// The menu camera: follows the character along x past a point; starts and stops the
/// background scroll.
class UCameraFollow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> playerRef;
  float xPosStartFollow = 0;
  float offsetX = 0;
  engine::Vec3 auto_miCamaraPos{0};
  engine::Vec3 auto_playerPos{0};
  bool startFollow = false;
  engine::Ref<engine::Tween> tweenBgScrollMountains, tweenBgScrollJungle;
  std::shared_ptr<engine::Material> matScrollingFog;

  void OnLateUpdate() override;
  void StartBgs();
  void StopBgs();
  void ResetCameraPos();
};

}  // namespace u_menu_manager

/// Plays a menu character's idle animations in turn, never the same twice in a row unless
/// three draws hit it. Runs in game time.
class u_menu_playRandomIdleAnim : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  float minWait = 5;
  float maxWait = 10;
  int numberIdleAnims = 5;
  int auto_newIntAnim = 0;
  int auto_oldIntAnim = 0;

  void OnEnable() override;
  void OnDisable() override;
  void PlayRandomAnimations();
  void RestartAnims();
};

/// One of the first zone's two scenery dinosaurs, drawn when switched on.
class UValleyStartDinos : public engine::Component {
 public:
  engine::Ref<engine::GameObject> trike, brachi;
  void OnEnable() override;
};
