#pragma once
// The revive offer ("save me") shown when the runner loses its last life: the run's score
// against the best score, the revives left, and one way to revive: a rewarded ad when one is
// loaded, else ambers when the player holds more than the price; with neither, the run ends at
// once. Each amber revive of a run raises the price: P, 2P, 6P. The amber button always shows
// the price charged now. The time bar ends the offer when the player does nothing (bound in
// the scene).

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
class Tween;
}  // namespace engine
namespace u_gameplay_manager {
class UGameplayManager;
}

namespace u_ui_resurrect {

class UUiResurrect : public engine::Component {
 public:
  engine::GameObject* textKeepRunning = nullptr;
  engine::GameObject* textCongrats = nullptr;
  engine::Text* saveMeCurrentScoreText = nullptr;
  engine::Text* saveMeScoreRecordText = nullptr;
  engine::Vec4 colorYellow{1, 0.85f, 0.2f, 1};
  std::vector<engine::GameObject*> array_saveMeHearts;  ///< Three revive marks.
  std::vector<engine::CanvasGroup*> array_saveMeDnas;   ///< Three revive icons.
  engine::Tween* tweenSavemeFillbar = nullptr;          ///< The time bar.
  engine::GameObject* button_AD = nullptr;
  engine::GameObject* button_Ambars = nullptr;
  engine::Text* textAmbars = nullptr;  ///< The amber button's price.
  int revivePriceAmbars = 10;
  int auto_counterResuWithAmbars = 1;
  u_gameplay_manager::UGameplayManager* gameplayManagerRef = nullptr;
  int auto_recordScore = 0;

  /// Opens the offer: fills the scores and revive marks, restarts the time bar and shows the
  /// ad button, else the amber button, else hands over to the game over at once.
  void OnEnable() override;
  /// Marks revive `index` on (icon alpha 1) or off (mark hidden, icon alpha 0.3).
  void SetDnaImage(int index, bool enabled);
  /// The ad button: stops the time bar and asks for a rewarded ad to revive.
  void OnClickAd();
  /// The amber button: stops the time bar, pays the price, raises it and revives.
  void OnClickAmbars();
  /// The time bar ran out or the player declined: the run ends.
  void OnDecline();
  /// Returns the offer's state (open, choice shown, price), for the state dump.
  nlohmann::json DumpState() const;

 private:
  void StopTimeBar();
  bool answered_ = false;  // one press per opening: a double tap cannot pay or ask twice
  int opened_ = 0;
  std::string choice_;  // "ad", "ambars", "none": what the last opening offered
};

/// The 3-2-1 countdown of the revive: one step per `waitTime` game seconds, then switches its
/// own object off.
class ResuCountdown : public engine::Component {
 public:
  engine::Tween* tweenToPlay = nullptr;
  engine::Text* textCounter = nullptr;
  float waitTime = 1;  ///< Game seconds per step.

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Countdown();
  engine::RoutineHandle routine_;
};

}  // namespace u_ui_resurrect

/// The start offer's countdown text: "Video starting in 3...", "... 2...", "... 1..." (2 s, then
/// 1 s each, game time). `onCountdownEnd` lets the scene start the offer's ad.
class MyStartStrong : public engine::Component {
 public:
  u_gameplay_manager::UGameplayManager* gameplayManagerRef = nullptr;
  engine::Text* textTime = nullptr;
  engine::Event<> onCountdownEnd;

  void OnEnable() override;

 private:
  engine::Routine Countdown();
};
