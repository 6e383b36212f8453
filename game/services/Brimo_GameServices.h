#pragma once
// The game-services wrapper: signs the local player in once per process (it lives in the game
// manager's tree), keeps the player's id, name and avatar for the screens, reports scores,
// opens the service's own leaderboards and achievements views and unlocks achievements.
// Every answer of the service arrives in a later frame, on the main thread.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "sdk/native/GameServices.h"

namespace engine {
class Sprite;
}

class Brimo_GameServices : public engine::Component {
 public:
  std::string playerId;                         ///< The player's legacy id; empty until signed in.
  std::string playerName;                       ///< The display name; empty until signed in.
  std::shared_ptr<engine::Sprite> imageAvatar;  ///< None until the avatar arrived.
  // Diagnostic texts of the tester panel; nothing writes them.
  std::string gameServicesStringPlayerRank, gameServicesStringData, gameServicesConsole;

  /// One score report and how the service answered it.
  struct SubmittedScore {
    std::string leaderboardId;
    int64_t score = 0;
    std::string outcome = "pending";  ///< "pending", "ok" or the error's text.
  };

  // ---- Hooks -----------------------------------------------------------------------------
  /// Listens to the service's sign-in reports.
  void OnEnable() override;
  void OnDisable() override;
  /// Starts the interactive sign-in when the service is available (never retried).
  void OnStart() override;

  // ---- Operations ------------------------------------------------------------------------
  /// Reports a score to a board, tagged with this object's tag, signed in or not.
  void SubmitScore(const std::string& leaderboardId, int64_t score);
  /// Opens the service's leaderboards view (all time).
  void DisplayDefaultLeaderboard();
  /// Opens the service's achievements view.
  void ShowAchievementsUI();
  /// Reports an achievement complete. An id the service accepted once, or one whose report is
  /// still on its way, is not sent again in this process.
  void UnlockAchievement(const std::string& achievementId);
  /// Whether the game service exists on this device.
  bool CheckGameServicesAvailability() const;

  // ---- State for the screens and the dump ------------------------------------------------
  bool IsSignedIn() const;
  const std::set<std::string>& unlockedAchievements() const { return unlocked_; }
  const std::vector<SubmittedScore>& submittedScores() const { return submitted_; }
  /// Achievement reports actually sent to the service in this process.
  int achievementReportsSent() const { return reportsSent_; }
  /// Raised when the avatar arrives, for screens already showing the default one.
  engine::Event<> onAvatarLoaded;
  /// signedIn, player, achievements unlocked and the scores submitted.
  nlohmann::json DumpState() const;

  /// Turns an image of the service into a sprite for the screens (null for an empty one).
  static std::shared_ptr<engine::Sprite> ToSprite(const sdk::Image& image, const std::string& name);

 private:
  void OnAuthStatus(sdk::AuthStatus status, const sdk::ServiceError* error);
  engine::ListenerToken authToken_ = 0;
  std::set<std::string> unlocked_, pending_;
  std::vector<SubmittedScore> submitted_;
  int reportsSent_ = 0;
};

/// The game manager's game-services wrapper, or null.
Brimo_GameServices* GameServicesOf();
