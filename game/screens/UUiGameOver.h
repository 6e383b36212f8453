#pragma once
// The game-over screen: celebrates a new best score, banks the run into the save store
// (lifetime distance, record levels and distance, coins, ambers), asks for the end-of-run
// interstitial, rolls the score up and then saves. Switching it on starts it all; the scene
// calls ShowFinalPanels after the new-best step and StartCounter once the results are shown.

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class Text;
class Tween;
}  // namespace engine
class MyCountToComponent;
namespace u_gameplay_manager {
class UGameplayManager;
}

namespace u_ui_game_over {

class UUiGameOver : public engine::Component {
 public:
  engine::GameObject* panelNewHighScore = nullptr;
  engine::Text* textNewHighScore = nullptr;
  engine::Tween* tweenNewHighScore = nullptr;
  engine::AudioSource* asVictory = nullptr;
  engine::ParticleSystem* psConfeti = nullptr;
  engine::GameObject* panelScores = nullptr;
  engine::GameObject* panelLeader = nullptr;
  engine::Text* textScore = nullptr;
  engine::Text* textHighScore = nullptr;
  engine::Text* textPaddocks = nullptr;
  engine::Text* textDistance = nullptr;
  engine::Text* textCoins = nullptr;
  engine::Text* textAmbars = nullptr;
  engine::Text* textGuards = nullptr;
  engine::AudioSource* clipScoreCounter = nullptr;
  int auto_finalScore = 0;
  engine::Tween* tweenIntroPanels = nullptr;
  engine::Tween* tweenBoingScore = nullptr;
  u_gameplay_manager::UGameplayManager* gameplayManRef = nullptr;
  MyCountToComponent* myCountRef = nullptr;

  /// The entry: the new-best step when the record is beaten, else the results at once.
  void OnEnable() override;
  /// Shows the new best score and stores it as the record (in memory).
  void ShoeNewHighscore();
  /// Banks the run into the save store (in memory) and shows the results.
  void ShowFinalPanels();
  /// Rolls the score up; 2 s later (real time) bounces it and saves the store.
  void StartCounter();
  /// Starts a new run.
  void OnClickFinalRestart();
  /// Goes back to the menu.
  void OnClickFinalToMenu();
};

}  // namespace u_ui_game_over
