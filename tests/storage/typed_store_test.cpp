/*
 * Drives TypedStore through real SQLite files and checks both what the store reports and what is
 * left on disc. The plain tests save in an inner scope, let the store close, and reopen the path
 * to see what persisted. The damage tests write a bad file first, then open a store on it and
 * compare the copy set aside with the original bytes. Helpers that read and write raw bytes or run
 * SQL go around the store, so its own view is never the only evidence. The last tests use a live
 * engine, whose pause and quit notices trigger the saves.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/StateDump.h"
#include "engine/storage/PlainSettings.h"
#include "engine/storage/StorageStateDump.h"
#include "engine/storage/TypedStore.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::TempDir;

namespace {

// Binary mode keeps the bytes exact for the comparisons. A file that cannot be opened reads as an
// empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The ASSERT macros return from this function only, so a caller carries on after a failure here.
// The close matters: it releases the file before a test reads its bytes or opens a store on it.
void Sql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A table of the store's name with other columns, in the rollback-journal layout.
void WriteForeignTable(const std::string& path) {
  // SQLite uses a rollback journal unless told otherwise, and nothing here switches it, so the
  // header keeps that layout.
  Sql(path, "CREATE TABLE entries(a, b); INSERT INTO entries VALUES(1, 2);");
}

}  // namespace

TEST(TypedStoreTest, SavedValuesSurviveAReopenAndUnsavedOnesDoNot) {
  TempDir dir;
  const std::string path = dir.File("progress.db");
  {
    TypedStore s(path);
    s.SetInt("it_c", 1250);
    s.SetInt("neg", -7);
    s.SetBool("pl_ow_goat", true);
    s.SetBool("off", false);
    s.SetString("pw_c", "goat");
    s.SetString("empty", "");
    // The value mixes a two-byte UTF-8 letter, quotes and a newline, which would show up any
    // escaping or re-encoding on the way to the file.
    s.SetString("utf8", "Espa\xc3\xb1ol \"quoted\"\n");
    s.SetInt("gone", 1);
    EXPECT_TRUE(s.Save());
    // The second save has to carry a delete and a changed value for rows the first save already
    // wrote, not just new keys.
    s.DeleteKey("gone");
    s.SetInt("it_c", 1300);
    EXPECT_TRUE(s.Save());
    s.SetInt("it_c", 99999);  // never saved: lost with the process
    s.SetString("unsaved", "x");
  }
  TypedStore s(path);
  EXPECT_EQ(s.GetInt("it_c"), 1300);
  EXPECT_EQ(s.GetInt("neg"), -7);
  EXPECT_TRUE(s.GetBool("pl_ow_goat"));
  EXPECT_TRUE(s.HasKey("off"));
  // The default is true, so this can only pass if the stored false is really found; a missing key
  // would read true.
  EXPECT_FALSE(s.GetBool("off", true));
  EXPECT_EQ(s.GetString("pw_c"), "goat");
  EXPECT_TRUE(s.HasKey("empty"));
  EXPECT_EQ(s.GetString("utf8"), "Espa\xc3\xb1ol \"quoted\"\n");
  EXPECT_FALSE(s.HasKey("gone"));
  EXPECT_FALSE(s.HasKey("unsaved"));
  EXPECT_EQ(s.Keys(), (std::vector<std::string>{"empty", "it_c", "neg", "off", "pl_ow_goat", "pw_c",
                                                "utf8"}));
  const nlohmann::json j = s.ToJson();
  EXPECT_EQ(j["it_c"], 1300);
  EXPECT_EQ(j["pl_ow_goat"], true);
  EXPECT_EQ(j["pw_c"], "goat");
}

TEST(TypedStoreTest, MissingKeysAndOtherTypesReadTheDefault) {
  TempDir dir;
  TypedStore s(dir.File("progress.db"));
  s.SetInt("n", 3);
  s.SetString("s", "text");
  EXPECT_EQ(s.GetInt("missing", 42), 42);
  EXPECT_EQ(s.GetString("missing", "def"), "def");
  EXPECT_TRUE(s.GetBool("n", true));  // an int is not a bool
  EXPECT_EQ(s.GetInt("s", -1), -1);
  EXPECT_EQ(s.GetString("n", "def"), "def");
  s.SetBool("n", false);  // a set replaces the type as well
  EXPECT_FALSE(s.GetBool("n", true));
  EXPECT_EQ(s.GetInt("n", 5), 5);
}

TEST(TypedStoreTest, DeleteAllThenSaveKeepsOnlyWhatWasSetAfterIt) {
  TempDir dir;
  const std::string path = dir.File("progress.db");
  {
    TypedStore s(path);
    for (int i = 0; i < 50; ++i)
      s.SetInt("k" + std::to_string(i), i);
    ASSERT_TRUE(s.Save());
    // The fifty rows are already in the file, so the clear must reach the disc with the next save,
    // and the key set after it must not be cleared with them.
    s.DeleteAll();
    EXPECT_TRUE(s.Keys().empty());
    s.SetBool("pl_ow_goat", true);
    ASSERT_TRUE(s.Save());
  }
  TypedStore s(path);
  EXPECT_EQ(s.Keys(), std::vector<std::string>{"pl_ow_goat"});
}

// A file that is not our table is kept under a new name with its bytes intact, and the store
// starts empty and works on a fresh file.
TEST(TypedStoreTest, DamagedFilesAreKeptAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> damage;
  };
  // The cases fail at different depths. Garbage has no valid header; the truncated one holds 15
  // bytes of the 16-byte SQLite signature; the foreign table is a sound database with the wrong
  // columns; the overwritten pages sit behind a good header.
  const std::vector<Case> cases = {
      {"garbage bytes",
       [](const std::string& p) {
         std::string junk;
         for (int i = 0; i < 5000; ++i)
           junk.push_back(static_cast<char>((i * 7919) % 251));
         WriteBytes(p, junk);
       }},
      {"a database whose pages were overwritten",
       [](const std::string& p) {
         {
           TypedStore s(p);
           // 400 values of 80 characters come to about 32000 bytes, enough to fill the pages that
           // are overwritten below.
           for (int i = 0; i < 400; ++i)
             s.SetString("key" + std::to_string(i), std::string(80, 'v'));
           ASSERT_TRUE(s.Save());
         }
         std::string bytes = ReadBytes(p);
         ASSERT_GT(bytes.size(), 3u * 4096);
         // Bytes 4096 to 12287 are the second and third pages at a page size of 4096. The first
         // page, with the header and the schema, stays whole, so the file still looks like a
         // database when it is opened.
         for (size_t i = 4096; i < 3 * 4096; ++i)
           bytes[i] = static_cast<char>(i * 31);
         WriteBytes(p, bytes);
       }},
      {"a foreign table of the same name", WriteForeignTable},
      {"truncated header", [](const std::string& p) { WriteBytes(p, "SQLite format 3"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("progress.db");
    c.damage(path);
    // Taken after the damage and before any store sees the file, so this is the exact content the
    // kept copy must match.
    const std::string original = ReadBytes(path);
    WriteBytes(path + "-wal", "stale log");  // must not be replayed into the fresh file
    Log::ResetCounts();
    {
      TypedStore s(path);
      EXPECT_TRUE(s.Keys().empty());
      EXPECT_EQ(s.GetInt("it_c", 7), 7);
      EXPECT_GE(Log::Count(LogLevel::Error), 1);
      EXPECT_TRUE(Log::Contains(path + ".damaged-1"));
      // The store must be usable straight after the recovery: this value goes to a new file at the
      // old path and is read back by the reopen at the end.
      s.SetInt("it_c", 5);
      EXPECT_TRUE(s.Save());
    }
    EXPECT_EQ(ReadBytes(path + ".damaged-1"), original);
    // The log moves together with its database and keeps the -wal ending, so the pair stays
    // matched and nothing stale is left beside the new file.
    EXPECT_EQ(ReadBytes(path + ".damaged-1-wal"), "stale log");
    TypedStore s(path);
    EXPECT_EQ(s.GetInt("it_c"), 5);
  }
}

// A file in the rollback-journal layout (written by another tool, or an older build) is checked
// before anything writes to it: the switch to the write-ahead log once rewrote its header, so
// the copy kept aside was no longer the file as found.
TEST(TypedStoreTest, ARollbackJournalFileIsKeptAsideByteForByte) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> damage;
  };
  const std::vector<Case> cases = {
      {"pages overwritten",
       [](const std::string& p) {
         // The table is built with plain SQL because a file made by the store would already be in
         // the write-ahead layout. The recursive query makes 400 rows, each with a value of 80 hex
         // digits, which is enough for the three pages needed below.
         Sql(p,
             "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
             "WITHOUT ROWID; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
             "WHERE i < 400) INSERT INTO entries SELECT 'key' || i, 4, hex(zeroblob(40)) "
             "FROM n;");
         std::string bytes = ReadBytes(p);
         ASSERT_GT(bytes.size(), 3u * 4096);
         for (size_t i = 4096; i < 3 * 4096; ++i)
           bytes[i] = static_cast<char>(i * 31);
         WriteBytes(p, bytes);
       }},
      {"a foreign table of the same name", WriteForeignTable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("progress.db");
    c.damage(path);
    const std::string original = ReadBytes(path);
    // Byte 18 of an SQLite header is the write version: 1 for a rollback journal, 2 for a
    // write-ahead log. If this were 2, the test would no longer cover the case it is for.
    ASSERT_EQ(original[18], 1);  // the rollback-journal layout
    { TypedStore s(path); }
    // Comparing inside EXPECT_TRUE keeps a failure from printing the binary contents of both
    // files.
    EXPECT_TRUE(ReadBytes(path + ".damaged-1") == original) << "the kept file was changed";
  }
}

TEST(TypedStoreTest, AnEmptyFileIsLoggedAndStartsAsANewOne) {
  TempDir dir;
  const std::string path = dir.File("progress.db");
  // SQLite itself accepts a file of zero bytes as a new database, so the log line is the only sign
  // that a file was there but had lost its contents.
  WriteBytes(path, "");
  Log::ResetCounts();
  TypedStore s(path);
  EXPECT_TRUE(s.Keys().empty());
  EXPECT_TRUE(Log::Contains(path + " is empty (0 bytes)"));
  s.SetInt("it_c", 3);
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(TypedStore(path).GetInt("it_c"), 3);
}

TEST(TypedStoreTest, ASecondDamagedFileDoesNotReplaceTheFirst) {
  TempDir dir;
  const std::string path = dir.File("progress.db");
  WriteBytes(path, std::string(3000, 'A'));
  { TypedStore s(path); }
  // The first store left a fresh file at this path; overwriting it damages the same path a second
  // time. The number in the kept name must then go up to 2 and leave the first copy alone.
  WriteBytes(path, std::string(3000, 'B'));
  { TypedStore s(path); }
  EXPECT_EQ(ReadBytes(path + ".damaged-1"), std::string(3000, 'A'));
  EXPECT_EQ(ReadBytes(path + ".damaged-2"), std::string(3000, 'B'));
}

TEST(TypedStoreTest, RowsOfAnUnknownKindAreSkippedAndKeptInTheFile) {
  TempDir dir;
  const std::string path = dir.File("progress.db");
  {
    TypedStore s(path);
    s.SetInt("a", 1);
    ASSERT_TRUE(s.Save());
  }
  // Two rows the store cannot load: one with a kind it does not know, and one whose number,
  // 9000000000, is beyond the 32-bit limit of 2147483647.
  Sql(path,
      "INSERT INTO entries VALUES('future', 9, x'00ff'); INSERT INTO entries VALUES('big', 1, "
      "9000000000);");
  {
    TypedStore s(path);
    EXPECT_EQ(s.Keys(), std::vector<std::string>{"a"});
    // Changing a known key forces a real write. The save must touch just that row; rewriting the
    // table from memory would lose the two rows the store skipped.
    s.SetInt("a", 2);
    ASSERT_TRUE(s.Save());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM entries", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // Counted with SQLite directly, since the store does not list the skipped rows: a, future and
  // big make three.
  EXPECT_EQ(sqlite3_column_int(st, 0), 3);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST(TypedStoreTest, AFolderThatCannotHoldTheFileLeavesTheStoreInMemory) {
  TempDir dir;
  // SQLite creates a missing file but not a missing folder, so the open fails.
  const std::string path = dir.File("no-such-folder/progress.db");
  Log::ResetCounts();
  TypedStore s(path);
  s.SetInt("a", 1);
  EXPECT_EQ(s.GetInt("a"), 1);
  // Reads and writes keep working from memory, and the failed save is how a caller learns that
  // nothing will persist.
  EXPECT_FALSE(s.Save());
  EXPECT_GE(Log::Count(LogLevel::Error), 2);
  EXPECT_FALSE(std::filesystem::exists(dir.File("no-such-folder")));
}

// ---- The save store of the engine ---------------------------------------------------------

class MainStoreTest : public EngineTest {};

TEST_F(MainStoreTest, LivesInTheDataFolderAndSavesByItselfOnPauseAndQuit) {
  const std::string path = Paths::DataFile("progress.db");
  EXPECT_EQ(TypedStore::Main().path(), path);
  TypedStore::Main().SetInt("it_c", 10);
  engine->NotifyAppPause(false);  // coming back does not write
  // The temporary store opens its own connection to the same file, so it sees what has been saved
  // and not what the main store holds in memory.
  EXPECT_FALSE(TypedStore(path).HasKey("it_c"));
  engine->NotifyAppPause(true);
  EXPECT_EQ(TypedStore(path).GetInt("it_c"), 10);

  TypedStore::Main().SetInt("it_c", 20);
  engine.reset();  // the engine's end sends the quit notice
  EXPECT_EQ(TypedStore(path).GetInt("it_c"), 20);

  engine = std::make_unique<Engine>();
  EXPECT_EQ(TypedStore::Main().GetInt("it_c"), 20);
}

TEST_F(MainStoreTest, AStoreOpenedWithAPathAlsoSavesOnQuit) {
  const std::string path = dataDir.File("other.db");
  TypedStore s(path);
  s.SetString("k", "v");
  engine->NotifyAppQuit();
  // The store outlives the engine here, so the engine's end must not leave it with a dangling
  // link. The read below still finds v, because the later value was never saved.
  engine.reset();
  s.SetString("k", "after the engine");  // still usable; no longer saved by itself
  EXPECT_EQ(TypedStore(path).GetString("k"), "v");
}

TEST_F(MainStoreTest, TheStateDumpShowsTheStoreAndTheSettings) {
  // Registers the two sections, store and settings, that the dump is checked for; it has to come
  // before Build.
  AddStorageToStateDump();
  TypedStore::Main().SetInt("it_c", 12);
  PlainSettings::SetString("myLOCAL_Language_UserForced", "es");
  const nlohmann::json dump = StateDump::Build();
  EXPECT_EQ(dump["store"]["it_c"], 12);
  EXPECT_EQ(dump["settings"]["myLOCAL_Language_UserForced"], "es");
}
