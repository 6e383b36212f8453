#pragma once
// The in-game leaderboard panel: each time it is switched on it submits the three stored
// records, loads the service's boards and shows, per tab, the ten best all-time global entries
// with name, value and avatar, and the local player's name and rank. Answers that arrive after
// another tab was pressed (or the panel closed) are dropped.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "sdk/native/GameServices.h"

namespace engine {
class GameObject;
class Image;
class RawImage;
class Sprite;
class Text;
}  // namespace engine

namespace u_ui_custom_leaderboard {

class UUiCustomLeaderboard : public engine::Component {
 public:
  static constexpr int kRows = 10;

  std::vector<sdk::Leaderboard> loadedLeaderboardsData;
  std::optional<sdk::Leaderboard> auto_currentLeaderboardData;
  std::optional<sdk::LeaderboardScore> localPlayerScore;
  std::vector<sdk::LeaderboardScore> leaderboardScores;
  std::string leaderIdScores, leaderIdDistance, leaderIdLevels;
  engine::Text* textMyName = nullptr;
  engine::Text* textMyRank = nullptr;
  std::vector<engine::Text*> array_textsLeaderNames;
  std::vector<engine::Text*> array_textsLeaderScores;
  std::vector<engine::RawImage*> array_imagesLeaderAvatars;
  int imagesCounter = 0;
  std::shared_ptr<engine::Sprite> iconDefaultTexture;
  std::vector<engine::GameObject*> array_leaderButtonsGo;
  std::vector<engine::Image*> array_leaderButtonsImages;
  std::shared_ptr<engine::Sprite> spriteButtDeselected, spriteButtSelected;

  /// Hides the tabs, submits the records, resets the rows and loads the boards.
  void OnEnable() override;
  /// Drops every answer still on its way.
  void OnDisable() override;

  /// A tab (0 best score, 1 best distance, 2 best levels): loads that board's top ten.
  void OnClickOnLeaders(int leaderRef);
  /// Own name "user", own rank "# ", every row "-" with the default avatar.
  void ResetLeaderTexts();
  /// Loads the avatars one after another, in row order, from imagesCounter on.
  void LoadImages();

  /// The tab whose rows are shown (-1 before the boards arrived).
  int selectedTab() const { return selectedTab_; }
  /// Set when a board list or a board's scores failed to load: the service's words.
  std::string lastError;
  /// Shown or not, the tab, the tabs on show, the rows' names and values and the own row.
  nlohmann::json DumpState() const;

 private:
  int RowCount() const;
  void FillRows(int leaderRef);
  uint64_t generation_ = 0;  // bumped by every request that makes earlier answers stale
  int selectedTab_ = -1;
};

}  // namespace u_ui_custom_leaderboard
