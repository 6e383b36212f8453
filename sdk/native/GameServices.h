#pragma once
// Game services: sign-in of the local player, leaderboards and achievements. Scores and
// unlocks are kept in <data folder>/gameservices.db (achievement progress is kept in memory
// and written on a thread of its own, never in a frame); leaderboard and achievement ids are
// configuration ("native.leaderboards", "native.achievements"). The native views are overlays
// listing the stored entries. Every answer arrives in a later frame (see Dispatcher.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/native/ServiceError.h"

namespace sdk {

enum class AuthStatus { NotAvailable, Authenticating, Authenticated };
const char* ToString(AuthStatus status);

struct Player {
  std::string id;        ///< The service's id of the player.
  std::string legacyId;  ///< The older id the game shows and compares.
  std::string displayName;
};

struct Leaderboard {
  std::string id;
  std::string title;
};

enum class LeaderboardTimeScope { Today, Week, AllTime };
enum class LeaderboardPlayerScope { Global, FriendsOnly };

struct LeaderboardScore {
  Player player;
  int64_t value = 0;
  int64_t rank = 0;  ///< 1 for the best.
  std::string tag;
};

struct LeaderboardScores {
  std::optional<LeaderboardScore> localPlayerScore;
  std::vector<LeaderboardScore> scores;
};

struct Achievement {
  std::string id;
  std::string title;
  double percentComplete = 0;
};

class GameServices {
 public:
  /// True when the game service exists on this device (switch "native.available").
  static bool IsAvailable();
  /// Starts an interactive sign-in; onAuthStatusChanged reports its course in later frames.
  static void Authenticate();
  static AuthStatus authStatus();
  static bool IsAuthenticated() { return authStatus() == AuthStatus::Authenticated; }
  /// Raised with the new status, or with an error when sign-in failed.
  static engine::Event<AuthStatus, const ServiceError*>& onAuthStatusChanged();
  /// Returns the signed-in player (empty fields before sign-in).
  static Player LocalPlayer();
  /// Loads a player's avatar image.
  static void LoadPlayerImage(
      const std::string& playerId,
      std::function<void(std::shared_ptr<Image>, const ServiceError*)> done);

  /// Reports a score to a leaderboard; the best score of each player is kept.
  static void ReportScore(const std::string& leaderboardId, int64_t score, const std::string& tag,
                          std::function<void(bool success, const ServiceError*)> done);
  /// Lists the configured leaderboards in their configured order.
  static void LoadLeaderboards(
      std::function<void(std::vector<Leaderboard>, const ServiceError*)> done);
  /// Loads the best `count` scores of a board and the local player's entry.
  static void LoadTopScores(const std::string& leaderboardId, int count,
                            LeaderboardTimeScope timeScope, LeaderboardPlayerScope playerScope,
                            std::function<void(LeaderboardScores, const ServiceError*)> done);
  /// Opens the leaderboards view; onClosed runs when the player closes it.
  static void ShowLeaderboards(LeaderboardTimeScope timeScope, std::function<void()> onClosed);

  /// Reports progress of an achievement (100: unlocked).
  static void ReportAchievementProgress(
      const std::string& achievementId, double percent,
      std::function<void(bool success, const ServiceError*)> done);
  /// Returns the configured achievements with their stored progress.
  static std::vector<Achievement> Achievements();
  /// Opens the achievements view; onClosed runs when the player closes it.
  static void ShowAchievements(std::function<void()> onClosed);
};

}  // namespace sdk
