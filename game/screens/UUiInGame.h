#pragma once
// The run's display: score, coins, ambers, the player's level, the avatar, the lives, a
// milestone banner every 500 m, the level banner and the difficulty colour of the level path.
// It refreshes every 0.2 s and feeds the achievement rules every 2 s, both in game time (they
// stand still while paused), from switch-on to switch-off.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class RawImage;
class Sprite;
class Text;
class Tween;
}  // namespace engine
struct SoundSO;
namespace u_gameplay_manager {
class UGameplayManager;
}

namespace u_ui_ingame {

class UUiInGame : public engine::Component {
 public:
  engine::Text* textMultiplier = nullptr;
  engine::Text* textScore = nullptr;
  engine::Text* textCoins = nullptr;
  engine::Text* textAmbars = nullptr;
  u_gameplay_manager::UGameplayManager* gameplayManagerRef = nullptr;
  engine::RawImage* avatarImage = nullptr;
  std::shared_ptr<engine::Sprite> defaultSprite;
  std::vector<engine::Image*> array_lifesImages;
  int auto_metersToCompare = 500;
  engine::GameObject* panelCurrentMeters = nullptr;
  engine::Text* textCurrentMeters = nullptr;
  engine::Tween* tweenMetersPanel = nullptr;
  engine::GameObject* panelLevelStarting = nullptr;
  engine::Text* textCurrentLevel = nullptr;
  engine::Tween* tweenLevelStartPanel = nullptr;
  engine::GameObject* changerGo = nullptr;
  const SoundSO* soundCoins = nullptr;
  const SoundSO* soundAmbars = nullptr;
  engine::Image* imageDurationPath = nullptr;
  std::vector<engine::Vec4> array_dificultyColors;  ///< 0 easy, 1 normal, 2 hard.

  /// Resets the milestones, shows the level and avatar, starts the two repeated calls.
  void OnEnable() override;
  /// Cancels the repeated calls.
  void OnDisable() override;

  /// Refreshes the texts and takes at most one milestone.
  void UpdateInGameInfo();
  /// Passes the run's counters to the achievement rules.
  void UpdateAchievInfo();
  /// Shows the milestone banner; 3 s later (real time) while the level banner is up.
  void ShowMeters(int metersToShow);
  /// Lights one image per life left.
  void SetLifes();
  /// Shows the level banner, except while the corridor is showing.
  void ShowStartLevel();
  /// Tints the level path with a difficulty's colour (0..2).
  void SetDificultyColor(int difficultyToSet);
  void PlaySoundCoin();
  void PlaySoundAmbar();

 private:
  void ShowMetersNow(int metersToShow);
};

}  // namespace u_ui_ingame
