// What a player keeps survives a restart; a damaged file is kept aside and the backend
// starts empty with a log line.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sqlite3.h>

#include "SdkTest.h"
#include "sdk/consent/Consent.h"
#include "sdk/native/CloudStore.h"
#include "sdk/native/GameServices.h"

using namespace sdk;

class PersistenceTest : public SdkTest {
 protected:
  void SignIn() {
    GameServices::Authenticate();
    RunSeconds(1);
    ASSERT_TRUE(GameServices::IsAuthenticated());
  }
  LeaderboardScores Top(const std::string& board) {
    LeaderboardScores out;
    GameServices::LoadTopScores(board, 10, LeaderboardTimeScope::AllTime,
                                LeaderboardPlayerScope::Global,
                                [&](LeaderboardScores s, auto) { out = std::move(s); });
    RunSeconds(1);
    return out;
  }
};

TEST_F(PersistenceTest, CloudRecordsAndScoresSurviveARestart) {
  CloudStore::SetString("qm1_cloud_key_V2", R"({"coins":12})");
  SignIn();
  GameServices::ReportScore("board_best_score", 900, "", nullptr);
  GameServices::ReportScore("board_best_score", 700, "", nullptr);  // lower: the best stays
  GameServices::ReportAchievementProgress("ach_level_up_1", 100, nullptr);
  ConsentInformation::Update({}, nullptr);
  RunSeconds(1);

  Restart();
  EXPECT_EQ(CloudStore::GetString("qm1_cloud_key_V2"), R"({"coins":12})");
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::NotRequired);
  SignIn();
  auto top = Top("board_best_score");
  ASSERT_EQ(top.scores.size(), 1u);
  EXPECT_EQ(top.scores[0].value, 900);
  EXPECT_EQ(top.scores[0].rank, 1);
  ASSERT_TRUE(top.localPlayerScore);
  EXPECT_EQ(top.localPlayerScore->player.displayName, "Player");
  EXPECT_EQ(GameServices::Achievements()[5].percentComplete, 100);
  // The cloud copy is its own file, apart from any save file.
  EXPECT_TRUE(std::filesystem::exists(dataDir.File("cloud.db")));
}

TEST_F(PersistenceTest, ADamagedFileIsKeptAsideAndTheBackendStartsEmpty) {
  struct Case {
    const char* file;
    std::function<bool()> empty;
  };
  const std::vector<Case> cases = {
      {"cloud.db", [] { return CloudStore::Snapshot().empty(); }},
      {"consent.db",
       [] { return ConsentInformation::GetConsentStatus() == ConsentStatus::Unknown; }},
      {"gameservices.db", [] { return GameServices::Achievements()[5].percentComplete == 0; }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.file);
    engine.reset();
    {
      std::ofstream out(dataDir.File(c.file), std::ios::binary);
      out << "this is not a database, it is a torn write of one" << std::string(4096, 'x');
    }
    engine = std::make_unique<engine::Engine>();
    engine::Log::ResetCounts();
    EXPECT_TRUE(c.empty());
    EXPECT_TRUE(engine::Log::Contains(std::string(c.file) + " is damaged"));
    EXPECT_TRUE(std::filesystem::exists(dataDir.File(std::string(c.file) + ".damaged")));
    // The new file works.
    RunFrames(1);
  }
  CloudStore::SetString("k", "v");
  Restart();
  EXPECT_EQ(CloudStore::GetString("k"), "v");
}

TEST_F(PersistenceTest, ACloudFileWithAForeignTableIsKeptAsideAsFound) {
  // A table of the cloud's name with other columns once passed the open and failed every read
  // and write of the cloud afterwards.
  engine.reset();
  const std::string path = dataDir.File("cloud.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE records(id INTEGER, blob BLOB); INSERT INTO records "
                         "VALUES(1, x'00ff');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto bytes = [](const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string original = bytes(path);
  engine = std::make_unique<engine::Engine>();
  engine::Log::ResetCounts();
  EXPECT_TRUE(CloudStore::Snapshot().empty());
  EXPECT_TRUE(engine::Log::Contains("cloud.db is damaged (a foreign table records(id,blob,)"));
  EXPECT_EQ(bytes(path + ".damaged"), original);
  CloudStore::SetString("k", "v");
  Restart();
  EXPECT_EQ(CloudStore::GetString("k"), "v");
}

TEST_F(PersistenceTest, ProgressIsAnsweredInItsFrameWhileAnotherProgramHoldsTheFile) {
  // The file's write once ran in the frame that answered: a file held by another program
  // stalled that frame for the lock's whole wait and then lost the progress.
  SignIn();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dataDir.File("gameservices.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  std::vector<std::string> seen;
  auto record = [&](bool ok, const ServiceError* e) { seen.push_back(ok ? "ok" : e->description); };
  for (int i = 0; i < 20; ++i)
    GameServices::ReportAchievementProgress("ach_level_up_1", 5.0 * (i + 1), record);
  double slowest = 0;
  for (int frame = 0; frame < 120 && seen.size() < 20; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    RunFrames(1);
    slowest = std::max(
        slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  EXPECT_EQ(seen, std::vector<std::string>(20, "ok"));
  EXPECT_LT(slowest, 0.25);
  EXPECT_EQ(GameServices::Achievements()[5].percentComplete, 100);

  // Freed, the file takes what was reported, and it is there after a restart.
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  Restart();
  EXPECT_EQ(GameServices::Achievements()[5].percentComplete, 100);
}
