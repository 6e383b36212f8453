/*
 * Serves sign-in, leaderboards and achievements from configuration and a local database. The
 * asynchronous requests check sign-in and ids inside a posted closure, so the state at delivery
 * decides the answer. Scores are written there directly, under dbMutex. Achievement progress
 * changes in memory first and passes through the pending queue to a writer thread, which stores it
 * in batches. Where both locks are needed together, queueMutex is taken before dbMutex; taking
 * them the other way round could deadlock.
 */
#include "sdk/native/GameServices.h"

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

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

// The primary keys are also the conflict targets of the upserts below: one score row per board and
// player, one progress row per achievement.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player TEXT NOT NULL,"
    " name TEXT NOT NULL, value INTEGER NOT NULL, tag TEXT NOT NULL,"
    " PRIMARY KEY (board, player));"
    "CREATE TABLE IF NOT EXISTS achievements (id TEXT PRIMARY KEY, percent REAL NOT NULL);";

class LocalGameServices : public engine::Service {
 public:
  // The writer is already running while the body executes, so the first read of the achievements
  // takes the same locks as any later one.
  LocalGameServices()
      : db(engine::Paths::DataFile("gameservices.db"), kSchema), writer([this] { WriteLoop(); }) {
    Achievements();  // read at start, not in the frame of the first report
  }
  ~LocalGameServices() override {
    {
      // The flag changes under the mutex so that the writer cannot test its condition, miss the
      // change and then sleep through the notify. The lock is released before join, since the
      // writer needs it to finish.
      std::lock_guard lock(queueMutex);
      stopping = true;
    }
    wake.notify_one();
    writer.join();  // what was reported is on disk before the engine ends
  }

  /// The configured achievements with their progress, read from the settings and the file once
  /// and kept; read again only when the setting's text changes.
  std::vector<Achievement>& Achievements() {
    std::string text = ServiceConfig::GetString("native.achievements");
    // A re-read clears the vector, so a reference to one of its elements must not be kept across
    // another call of Achievements().
    if (!achievementsRead || text != achievementsText) ReadAchievements(std::move(text));
    return achievements;
  }
  /// Keeps the best progress of an achievement and queues its write to the file.
  void KeepProgress(Achievement& a, double percent) {
    a.percentComplete = std::max(a.percentComplete, percent);
    {
      std::lock_guard lock(queueMutex);
      // A missing entry starts at 0, so the maximum also works for the first report. Reports of 40
      // and then 25 leave 40 queued; if 40 has been written in between, 25 is queued and the MAX
      // in the SQL keeps 40.
      pending[a.id] = std::max(pending[a.id], percent);
    }
    wake.notify_one();
  }

  LocalDb db;
  /// Held around every use of `db`: the writer thread shares it.
  std::mutex dbMutex;
  // Kept in memory alone, so each run starts signed out until Authenticate() has finished.
  AuthStatus status = AuthStatus::NotAvailable;
  engine::Event<AuthStatus, const ServiceError*> onAuth;

 private:
  void ReadAchievements(std::string text);
  // The file's writes run on their own thread: a durable write waits for the disk (milliseconds,
  // a second when another program holds the file), which no frame should.
  void WriteLoop();

  std::vector<Achievement> achievements;
  std::string achievementsText;
  bool achievementsRead = false;

  std::mutex queueMutex;
  std::condition_variable wake;
  std::map<std::string, double> pending;  ///< id -> best progress not yet written
  // Still visible to ReadAchievements while the batch is on its way to the disk, so that progress
  // does not seem to drop back during a write.
  std::map<std::string, double> writing;  ///< the batch being written now
  bool stopping = false;
  // Declared last because members are built in order of declaration: the thread uses the mutexes,
  // the queue and the flag as soon as it starts.
  std::thread writer;
};

LocalGameServices& Backend() {
  return engine::Engine::Current().Service<LocalGameServices>();
}
double Delay() {
  return ServiceConfig::Delay("native");
}

// Parses the setting at each call, so a changed configuration counts from the next request.
// Entries without a text id are left out, and a missing title falls back to the id.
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
    // An SQL null gives 0 without a log line. stod throws when no number starts the text or it is
    // out of range, but accepts a number followed by other text: "12abc" reads as 12.
    return text ? std::stod(*text) : 0;
  } catch (...) {
    engine::LogWarning("[sdk] gameservices.db holds an unreadable number '{}'; read as 0",
                       text.value_or(""));
    return 0;
  }
}

void LocalGameServices::ReadAchievements(std::string text) {
  achievements.clear();
  achievementsText = std::move(text);
  achievementsRead = true;
  nlohmann::json j = ServiceConfig::GetJson("native.achievements");
  // Without an array the list stays empty and still counts as read, so the file is not queried
  // again until the text changes.
  if (!j.is_array()) return;
  // Under the queue's lock: a batch is either still queued or already in the file.
  std::lock_guard queueLock(queueMutex);
  std::map<std::string, double> stored;
  {
    // Taken while queueMutex is held. WriteLoop lets go of queueMutex before it locks dbMutex, so
    // the two threads cannot block each other.
    std::lock_guard lock(dbMutex);
    for (auto& r : db.Query("SELECT id, percent FROM achievements"))
      if (r[0]) stored[*r[0]] = ParseNumber(r[1]);
  }
  // Progress reported but not yet written counts as stored.
  for (auto* queue : {&writing, &pending})
    for (auto& [id, percent] : *queue)
      stored[id] = std::max(stored[id], percent);
  for (auto& a : j) {
    if (!a.is_object() || !a.contains("id") || !a["id"].is_string()) continue;
    Achievement ach{a["id"].get<std::string>(), a.value("title", a["id"].get<std::string>()), 0};
    // The stored value is the highest of file, batch and queue: with 30 in the file, 50 being
    // written and 40 pending, the achievement starts at 50.
    if (auto it = stored.find(ach.id); it != stored.end()) ach.percentComplete = it->second;
    achievements.push_back(std::move(ach));
  }
}

// Holds queueMutex except during the database work, so reports can be queued while the disk is
// busy. Each round takes all that is pending, writes it as one batch and, on failure, puts it
// back.
void LocalGameServices::WriteLoop() {
  std::unique_lock lock(queueMutex);
  int failures = 0;
  for (;;) {
    wake.wait(lock, [&] { return stopping || !pending.empty(); });
    // The wait ends with an empty queue only when stopping is set. Testing the queue instead of
    // the flag makes the thread deal with what is left before it returns.
    if (pending.empty()) return;
    // writing is empty at this point, so the swap leaves an empty queue for new reports.
    writing.swap(pending);
    // A copy of its own can be read without the lock, and is still there for the retry after
    // writing has been cleared.
    const std::map<std::string, double> batch = writing;
    lock.unlock();
    bool ok;
    {
      // One transaction for all that was reported since the last write.
      std::lock_guard dbLock(dbMutex);
      // IMMEDIATE asks for the write lock at once, so a file held by another program shows up here
      // and not halfway through the batch.
      const bool began = db.Run("BEGIN IMMEDIATE");
      ok = began;
      for (auto& [id, percent] : batch)
        ok = ok && db.Run(
                       "INSERT INTO achievements (id, percent) VALUES (?1, ?2) ON CONFLICT (id)"
                       " DO UPDATE SET percent = MAX(percent, excluded.percent)",
                       {id, fmt::format("{}", percent)});
      ok = ok && db.Run("COMMIT");
      // A transaction left open by a failed insert or commit would make the next BEGIN fail. If
      // BEGIN itself failed there is nothing to roll back.
      if (began && !ok) db.Run("ROLLBACK");
    }
    lock.lock();
    // A failed batch returns to pending under this same lock, so a reader of the two maps does not
    // see the moment in which it is in neither.
    writing.clear();
    if (ok) {
      failures = 0;
      continue;
    }
    // A file held by another program: try again with what came since, a few times.
    if (++failures > 5) {
      engine::LogError("[sdk] The progress of {} achievement(s) could not be stored in {}",
                       batch.size(), db.path());
      failures = 0;
      continue;
    }
    for (auto& [id, percent] : batch)
      pending[id] = std::max(pending[id], percent);
  }
}

// Ranks follow the row order, and ties are ordered by player: values 90, 90 and 70 get ranks 1, 2
// and 3. Takes dbMutex itself, so a caller must not hold it.
std::vector<LeaderboardScore> StoredScores(const std::string& board) {
  std::vector<LeaderboardScore> out;
  LocalGameServices& g = Backend();
  std::lock_guard lock(g.dbMutex);
  auto rows = g.db.Query(
      "SELECT player, name, value, tag FROM scores WHERE board = ?1 ORDER BY value DESC, player",
      {board});
  for (auto& r : rows) {
    LeaderboardScore s;
    // The player column holds the legacy id, as ReportScore writes it, so it fills both id fields
    // here.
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
  // Three bytes of the hash give the background colour, so one id gets the same picture throughout
  // a run.
  const size_t h = std::hash<std::string>{}(playerId);
  const uint8_t r = uint8_t(h), g = uint8_t(h >> 8), b = uint8_t(h >> 16);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // The head is a disc of radius 13 around (32, 24).
      const int dx = x - 32, dy = y - 24;
      const bool head = dx * dx + dy * dy < 13 * 13;
      // The shoulders widen downwards: the half-width limit is 22 - 7 = 15 at y = 41 and 22 at y =
      // 63.
      const bool body = y > 40 && std::abs(dx) < 22 - (64 - y) / 3;
      uint8_t* p = &image->pixels[size_t(y * 64 + x) * 4];
      // Halving and inverting keeps each channel of the figure between 128 and 255; a background
      // value of 100 gives 205.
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

// Two closures are posted: the first announces the attempt, the second settles it after the delay.
// Both set the status before raising the event, so a listener that asks authStatus() sees the new
// value.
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
    // The first closure reports a missing service, so this one ends without a second notice.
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
  // The legacy id defaults to the id. Scores are stored and compared under the legacy id, so
  // changing that setting makes earlier scores belong to another player.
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
    // The checks run in order and the first failure is the one reported: sign-in, board, then
    // storage. The error lives in this closure, so the pointer given to done is good only during
    // the call.
    std::optional<ServiceError> error;
    if (!IsAuthenticated())
      error = NotSignedIn();
    else if (!KnownBoard(leaderboardId))
      error = ServiceError{5, "Unknown leaderboard id '" + leaderboardId + "'."};
    else {
      Player p = LocalPlayer();
      LocalGameServices& g = Backend();
      // Released at the end of this branch, before done runs: a callback that opens the
      // leaderboards locks dbMutex again through StoredScores.
      std::lock_guard lock(g.dbMutex);
      // Keep the best score of each player; a lower one is accepted and changes nothing.
      bool ok = g.db.Run(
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
    // Searched before the list is cut, so a player at rank 12 still gets an entry, with that rank,
    // when count is 10.
    for (auto& s : all)
      if (s.player.legacyId == me) result.localPlayerScore = s;
    // A negative count is treated as 0 and gives an empty list.
    if (int(all.size()) > std::max(0, count)) all.resize(size_t(std::max(0, count)));
    result.scores = std::move(all);
    done(std::move(result), nullptr);
  });
}

void GameServices::ShowLeaderboards(LeaderboardTimeScope /*timeScope*/,
                                    std::function<void()> onClosed) {
  // The list is built during the call, from what is stored now; scores reported while the view is
  // open do not appear in it. Sign-in is not required.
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
    LocalGameServices& g = Backend();
    // Held by reference because KeepProgress below changes the element itself; a copy would lose
    // the progress for later reads.
    auto& known = g.Achievements();
    auto it =
        std::find_if(known.begin(), known.end(), [&](auto& a) { return a.id == achievementId; });
    if (!IsAuthenticated())
      error = NotSignedIn();
    else if (it == known.end())
      error = ServiceError{7, "Unknown achievement id '" + achievementId + "'."};
    else if (!g.db.open())
      error = ServiceError{6, "The achievement could not be stored."};
    else
      g.KeepProgress(*it, std::clamp(percent, 0.0, 100.0));
    // Success means that the progress was accepted in memory and queued. A write that fails later
    // shows up in the log and not here.
    if (done) done(!error, error ? &*error : nullptr);
  });
}

std::vector<Achievement> GameServices::Achievements() {
  // Returns a copy, so the caller's list is unaffected by later reports and re-reads.
  return Backend().Achievements();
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
