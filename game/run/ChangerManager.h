#pragma once
// The corridor between two levels: one segment object that scrolls toward the runner, dressed
// with one title coin and one entrance and one exit decor, that shows the "level completed"
// panel with the corridor bonus 2 s (real time) after it is switched on. The bonus grows by
// bonusScoreToAdd with each corridor of the run.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Tween;
class Text;
}  // namespace engine
class RandomIntPicker;
namespace u_gameplay_manager {
class UGameplayManager;
}

class ChangerManager : public engine::Component {
 public:
  bool isStartScroll = false;
  float auto_scrollSpeed = 7;  ///< Units per second toward -X.
  std::vector<engine::GameObject*> array_titleCoins;
  std::vector<engine::GameObject*> array_objectsStart;
  std::vector<engine::GameObject*> array_objectsExit;  ///< As long as array_objectsStart.
  RandomIntPicker* randomIntRef_coins = nullptr;
  RandomIntPicker* randomIntRef_objects = nullptr;
  engine::GameObject* panelCompleted = nullptr;
  engine::Tween* tweenCompleted = nullptr;
  engine::Text* textCompletedLevel = nullptr;
  engine::Text* textBonusScore = nullptr;
  float waitToShow = 2;  ///< Real seconds from switch-on to the panel.
  int bonusScoreToAdd = 2500;
  int auto_currentBonusScore = 0;
  u_gameplay_manager::UGameplayManager* gameplayManRef = nullptr;

  /// Places the segment at the origin, picks its decor and arms the bonus panel.
  void OnEnable() override;
  /// Scrolls the segment on game time while isStartScroll.
  void OnUpdate() override;

  void StartScroll() { isStartScroll = true; }
  void StopScroll() { isStartScroll = false; }
  /// Adds the corridor bonus to the run and shows the "level completed" panel.
  void ShowCompletedPanel();
};
