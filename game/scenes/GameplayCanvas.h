#pragma once
// The two canvases of the gameplay scene: the run display with its panels and run buttons,
// and the game-over screen. The scene builder makes them, then wires their buttons and tweens
// to the run director.

#include <array>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Tween;
}  // namespace engine
namespace u_ui_ingame {
class UUiInGame;
}
namespace u_ui_game_over {
class UUiGameOver;
}
namespace u_ui_resurrect {
class UUiResurrect;
}
class UiPanelReward;
class MyStartStrong;
class UIButtonJump;
class UIButtonSlide;
class UiButtonHit;
class UiButtonDash;
class UiDashFiller;

struct GameplayCanvas {
  // ---- Run display ("CanvasGameplay") ------------------------------------------------------
  engine::GameObject* canvasGameplay = nullptr;
  u_ui_ingame::UUiInGame* ui = nullptr;
  engine::GameObject* topPanel = nullptr;       ///< The level path, shown during levels.
  engine::GameObject* controlsPanel = nullptr;  ///< The on-screen run buttons.
  UIButtonJump* buttonJump = nullptr;
  UIButtonSlide* buttonSlide = nullptr;
  UiButtonHit* buttonHit = nullptr;
  UiButtonDash* buttonDash = nullptr;
  std::vector<engine::Button*> runButtons;  ///< Jump, slide, hit, dash, in that order.
  /// The dash gauge in the dash button's place; the button shows once it is full.
  UiDashFiller* dashGauge = nullptr;
  engine::Button* buttonPause = nullptr;

  engine::GameObject* panelBlack = nullptr;
  engine::Tween* tweenIntro = nullptr;         ///< Black cover fades out at the run start.
  engine::Tween* tweenLevelChanger = nullptr;  ///< Black cover fades in between segments.
  engine::GameObject* panelStartStrong = nullptr;
  engine::Button* buttonStartStrong = nullptr;
  engine::Button* buttonStartStrongSkip = nullptr;
  MyStartStrong* startStrong = nullptr;
  engine::GameObject* panelRewardLifes = nullptr;
  UiPanelReward* rewardLifes = nullptr;
  engine::GameObject* panelPause = nullptr;
  engine::Button* buttonResume = nullptr;
  engine::Button* buttonRestart = nullptr;
  engine::Button* buttonMenu = nullptr;
  engine::Button* buttonTutorial = nullptr;
  engine::GameObject* panelSaveMe = nullptr;
  u_ui_resurrect::UUiResurrect* saveMe = nullptr;
  engine::Button* buttonSaveMeAd = nullptr;
  engine::Button* buttonSaveMeAmbars = nullptr;
  engine::Button* buttonSaveMeDecline = nullptr;
  engine::GameObject* panelResuTimer = nullptr;
  engine::GameObject* panelHurt = nullptr;
  engine::Tween* tweenHurtPanel = nullptr;
  engine::GameObject* panelHelp = nullptr;
  engine::Tween* tweenHelpPanel = nullptr;
  std::array<engine::GameObject*, 3> imageHelp{};
  engine::Tween* tweenLevelDuration = nullptr;   ///< The level timer, drawn as the path's fill.
  engine::GameObject* panelCompleted = nullptr;  ///< The corridor's "level completed" panel.
  engine::Tween* tweenCompleted = nullptr;
  engine::Text* textCompletedLevel = nullptr;
  engine::Text* textBonusScore = nullptr;

  // ---- Game over ("CanvasFinal") -----------------------------------------------------------
  engine::GameObject* canvasFinal = nullptr;
  u_ui_game_over::UUiGameOver* gameOver = nullptr;
  engine::Button* buttonFinalRestart = nullptr;
  engine::Button* buttonFinalMenu = nullptr;
};

/// Makes both canvases in the open scene: the run display on, the game-over screen off.
GameplayCanvas BuildGameplayCanvas();
