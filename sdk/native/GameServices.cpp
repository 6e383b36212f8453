#include "sdk/native/GameServices.h"

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "sdk/Dispatcher.h"
#include "sdk/LocalDb.h"
#include "sdk/OverlayPresenter.h"
#include "sdk/ServiceConfig.h"

namespace sdk {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player TEXT NOT NULL,"
    " name TEXT NOT NULL, value INTEGER NOT NULL, tag TEXT NOT NULL,"
    " PRIMARY KEY (board, player));"
    "CREATE TABLE IF NOT EXISTS achievements (id TEXT PRIMARY KEY, percent REAL NOT NULL);";

class LocalGameServices : public engine::Service {
 public:
  LocalGameServices() : db(engine::Paths::DataFile("gameservices.db"), kSchema) {}
  LocalDb db;
  AuthStatus status = AuthStatus::NotAvailable;
  engine::Event<AuthStatus, const ServiceError*> onAuth;
};

LocalGameServices& Backend() {
  return engine::Engine::Current().Service<LocalGameServices>();
}
double Delay() {
  return ServiceConfig::Delay("native");
}

std::vector<Leaderboard> ConfiguredBoards() {
  std::vector<Leaderboard> boards;
  nlohmann::json j = ServiceConfig::GetJson("native.leaderboards");
  if (!j.is_array()) return boards;
  for (auto& b : j)
    if (b.is_object() && b.contains("id") && b["id"].is_string())
      boards.push_back({b["id"].get<std::string>(), b.value("title", b["id"].get<std::string>())});
  return boards;
}

bool KnownBoard(const std::string& id) {
  auto boards = ConfiguredBoards();
  return std::any_of(boards.begin(), boards.end(), [&](auto& b) { return b.id == id; });
}

// Numbers read back from the file; a hand-edited or torn value reads as 0 with a log line.
double ParseNumber(const std::optional<std::string>& text) {
  try {
    return text ? std::stod(*text) : 0;
  } catch (...) {
    engine::LogWarning("[sdk] gameservices.db holds an unreadable number '{}'; read as 0",
                       text.value_or(""));
    return 0;
  }
}

std::vector<LeaderboardScore> StoredScores(const std::string& board) {
  std::vector<LeaderboardScore> out;
  auto rows = Backend().db.Query(
      "SELECT player, name, value, tag FROM scores WHERE board = ?1 ORDER BY value DESC, player",
      {board});
  for (auto& r : rows) {
    LeaderboardScore s;
    s.player = {r[0].value_or(""), r[0].value_or(""), r[1].value_or("")};
    s.value = int64_t(ParseNumber(r[2]));
    s.tag = r[3].value_or("");
    s.rank = int64_t(out.size()) + 1;
    out.push_back(std::move(s));
  }
  return out;
}

ServiceError NotSignedIn() {
  return {1, "The local player is not signed in."};
}

// A generated avatar: a few colour bands from the player's id.
std::shared_ptr<Image> Avatar(const std::string& playerId) {
  auto image = std::make_shared<Image>();
  image->width = image->height = 64;
  image->channels = 4;
  image->pixels.resize(64 * 64 * 4);
  const size_t h = std::hash<std::string>{}(playerId);
  const uint8_t r = uint8_t(h), g = uint8_t(h >> 8), b = uint8_t(h >> 16);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const int dx = x - 32, dy = y - 24;
      const bool head = dx * dx + dy * dy < 13 * 13;
      const bool body = y > 40 && std::abs(dx) < 22 - (64 - y) / 3;
      uint8_t* p = &image->pixels[size_t(y * 64 + x) * 4];
      p[0] = head || body ? 255 - r / 2 : r;
      p[1] = head || body ? 255 - g / 2 : g;
      p[2] = head || body ? 255 - b / 2 : b;
      p[3] = 255;
    }
  return image;
}

}  // namespace

const char* ToString(AuthStatus status) {
  switch (status) {
    case AuthStatus::NotAvailable:
      return "NotAvailable";
    case AuthStatus::Authenticating:
      return "Authenticating";
    case AuthStatus::Authenticated:
      return "Authenticated";
  }
  return "NotAvailable";
}

bool GameServices::IsAvailable() {
  return ServiceConfig::GetBool("native.available", true);
}

AuthStatus GameServices::authStatus() {
  return Backend().status;
}

engine::Event<AuthStatus, const ServiceError*>& GameServices::onAuthStatusChanged() {
  return Backend().onAuth;
}

void GameServices::Authenticate() {
  Dispatcher::Post(0, [] {
    LocalGameServices& g = Backend();
    if (!IsAvailable()) {
      g.status = AuthStatus::NotAvailable;
      ServiceError e{2, "The game service is not available on this device."};
      g.onAuth.Invoke(g.status, &e);
      return;
    }
    g.status = AuthStatus::Authenticating;
    g.onAuth.Invoke(g.status, nullptr);
  });
  Dispatcher::Post(Delay(), [] {
    LocalGameServices& g = Backend();
    if (!IsAvailable()) return;
    if (!ServiceConfig::GetBool("native.signed_in", true)) {
      g.status = AuthStatus::NotAvailable;
      ServiceError e{3, ServiceConfig::GetString("native.sign_in_error", "Sign-in was cancelled.")};
      g.onAuth.Invoke(g.status, &e);
      return;
    }
    g.status = AuthStatus::Authenticated;
    g.onAuth.Invoke(g.status, nullptr);
  });
}

Player GameServices::LocalPlayer() {
  if (!IsAuthenticated()) return {};
  std::string id = ServiceConfig::GetString("native.player_id", "local-player");
  return {id, ServiceConfig::GetString("native.player_legacy_id", id),
          ServiceConfig::GetString("native.player_name", "Player")};
}

void GameServices::LoadPlayerImage(
    const std::string& playerId,
    std::function<void(std::shared_ptr<Image>, const ServiceError*)> done) {
  Dispatcher::Post(Delay(), [playerId, done = std::move(done)] {
    if (!done) return;
    if (playerId.empty() || ServiceConfig::GetBool("native.avatar_error", false)) {
      ServiceError e{4, "The player's image could not be loaded."};
      done(nullptr, &e);
      return;
    }
    done(Avatar(playerId), nullptr);
  });
}

void GameServices::ReportScore(const std::string& leaderboardId, int64_t score,
                               const std::string& tag,
                               std::function<void(bool, const ServiceError*)> done) {
  Dispatcher::Post(Delay(), [leaderboardId, score, tag, done = std::move(done)] {
    std::optional<ServiceError> error;
    if (!IsAuthenticated())
      error = NotSignedIn();
    else if (!KnownBoard(leaderboardId))
      error = ServiceError{5, "Unknown leaderboard id '" + leaderboardId + "'."};
    else {
      Player p = LocalPlayer();
      // Keep the best score of each player; a lower one is accepted and changes nothing.
      bool ok = Backend().db.Run(
          "INSERT INTO scores (board, player, name, value, tag) VALUES (?1, ?2, ?3, ?4, ?5)"
          " ON CONFLICT (board, player) DO UPDATE SET name = excluded.name,"
          " value = MAX(value, excluded.value),"
          " tag = CASE WHEN excluded.value > value THEN excluded.tag ELSE tag END",
          {leaderboardId, p.legacyId, p.displayName, std::to_string(score), tag});
      if (!ok) error = ServiceError{6, "The score could not be stored."};
    }
    if (done) done(!error, error ? &*error : nullptr);
  });
}

void GameServices::LoadLeaderboards(
    std::function<void(std::vector<Leaderboard>, const ServiceError*)> done) {
  Dispatcher::Post(Delay(), [done = std::move(done)] {
    if (!done) return;
    if (!IsAuthenticated()) {
      ServiceError e = NotSignedIn();
      done({}, &e);
      return;
    }
    done(ConfiguredBoards(), nullptr);
  });
}

void GameServices::LoadTopScores(const std::string& leaderboardId, int count,
                                 LeaderboardTimeScope /*timeScope*/,
                                 LeaderboardPlayerScope /*playerScope*/,
                                 std::function<void(LeaderboardScores, const ServiceError*)> done) {
  // One player per machine: every scope holds the same entries.
  Dispatcher::Post(Delay(), [leaderboardId, count, done = std::move(done)] {
    if (!done) return;
    std::optional<ServiceError> error;
    if (!IsAuthenticated())
      error = NotSignedIn();
    else if (!KnownBoard(leaderboardId))
      error = ServiceError{5, "Unknown leaderboard id '" + leaderboardId + "'."};
    if (error) {
      done({}, &*error);
      return;
    }
    LeaderboardScores result;
    auto all = StoredScores(leaderboardId);
    const std::string me = LocalPlayer().legacyId;
    for (auto& s : all)
      if (s.player.legacyId == me) result.localPlayerScore = s;
    if (int(all.size()) > std::max(0, count)) all.resize(size_t(std::max(0, count)));
    result.scores = std::move(all);
    done(std::move(result), nullptr);
  });
}

void GameServices::ShowLeaderboards(LeaderboardTimeScope /*timeScope*/,
                                    std::function<void()> onClosed) {
  ListOverlay list;
  list.title = "Leaderboards";
  for (auto& board : ConfiguredBoards()) {
    list.lines.push_back(board.title);
    auto scores = StoredScores(board.id);
    if (scores.empty()) list.lines.push_back("    (no scores yet)");
    for (auto& s : scores)
      list.lines.push_back(fmt::format("    {}. {}  {}", s.rank, s.player.displayName, s.value));
  }
  list.autoCloseAfter = ServiceConfig::GetFloat("native.view_seconds", 0);
  OverlayPresenter::PresentList(std::move(list), [onClosed = std::move(onClosed)] {
    if (onClosed) Dispatcher::Post(0, onClosed);
  });
}

void GameServices::ReportAchievementProgress(const std::string& achievementId, double percent,
                                             std::function<void(bool, const ServiceError*)> done) {
  Dispatcher::Post(Delay(), [achievementId, percent, done = std::move(done)] {
    std::optional<ServiceError> error;
    auto known = Achievements();
    if (!IsAuthenticated())
      error = NotSignedIn();
    else if (std::none_of(known.begin(), known.end(),
                          [&](auto& a) { return a.id == achievementId; }))
      error = ServiceError{7, "Unknown achievement id '" + achievementId + "'."};
    else if (!Backend().db.Run(
                 "INSERT INTO achievements (id, percent) VALUES (?1, ?2) ON CONFLICT (id)"
                 " DO UPDATE SET percent = MAX(percent, excluded.percent)",
                 {achievementId, fmt::format("{}", std::clamp(percent, 0.0, 100.0))}))
      error = ServiceError{6, "The achievement could not be stored."};
    if (done) done(!error, error ? &*error : nullptr);
  });
}

std::vector<Achievement> GameServices::Achievements() {
  std::vector<Achievement> out;
  nlohmann::json j = ServiceConfig::GetJson("native.achievements");
  if (!j.is_array()) return out;
  for (auto& a : j) {
    if (!a.is_object() || !a.contains("id") || !a["id"].is_string()) continue;
    Achievement ach{a["id"].get<std::string>(), a.value("title", a["id"].get<std::string>()), 0};
    auto rows = Backend().db.Query("SELECT percent FROM achievements WHERE id = ?1", {ach.id});
    if (!rows.empty()) ach.percentComplete = ParseNumber(rows[0][0]);
    out.push_back(std::move(ach));
  }
  return out;
}

void GameServices::ShowAchievements(std::function<void()> onClosed) {
  ListOverlay list;
  list.title = "Achievements";
  for (auto& a : Achievements())
    list.lines.push_back(a.percentComplete >= 100
                             ? "[x] " + a.title
                             : fmt::format("[ ] {} ({:.0f}%)", a.title, a.percentComplete));
  if (list.lines.empty()) list.lines.push_back("(no achievements configured)");
  list.autoCloseAfter = ServiceConfig::GetFloat("native.view_seconds", 0);
  OverlayPresenter::PresentList(std::move(list), [onClosed = std::move(onClosed)] {
    if (onClosed) Dispatcher::Post(0, onClosed);
  });
}

}  // namespace sdk
