// A cloud that answers late, across two launches of the executable: the intro waits for its
// first answer and decides the restore, and from then on the device's saves replace the
// cloud's record, so what the player does on the device is never restored over.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "ExeRunner.h"
#include "engine/storage/TypedStore.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/foundation/PlayerData.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TempDir;

// The local cloud keeps each value as JSON text in cloud.db.
void PutCloudRecord(const std::string& path, const PlayerData& record) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const std::string value = nlohmann::json(record.ToJson()).dump();
  sqlite3_stmt* put = nullptr;
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE IF NOT EXISTS records (key TEXT PRIMARY KEY, value TEXT NOT "
                         "NULL);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO records VALUES (?1, ?2)", -1, &put, nullptr),
      SQLITE_OK);
  sqlite3_bind_text(put, 1, MyObscuredPrefs::cloudKey, -1, SQLITE_STATIC);
  sqlite3_bind_text(put, 2, value.c_str(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(put), SQLITE_DONE);
  sqlite3_finalize(put);
  sqlite3_close(db);
}

std::optional<PlayerData> CloudRecord(const std::string& path) {
  sqlite3* db = nullptr;
  std::optional<PlayerData> out;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return out;
  sqlite3_stmt* get = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT value FROM records WHERE key = ?1", -1, &get, nullptr) ==
      SQLITE_OK) {
    sqlite3_bind_text(get, 1, MyObscuredPrefs::cloudKey, -1, SQLITE_STATIC);
    if (sqlite3_step(get) == SQLITE_ROW) {
      const nlohmann::json text = nlohmann::json::parse(
          reinterpret_cast<const char*>(sqlite3_column_text(get, 0)), nullptr, false);
      if (text.is_string()) out = PlayerData::FromJson(text.get<std::string>());
    }
  }
  sqlite3_finalize(get);
  sqlite3_close(db);
  return out;
}

TEST(LateCloudTest, TheIntroDecidesALateAnswerAndTheDeviceKeepsWhatItDidNext) {
  TempDir dir;
  const std::string save = dir.File("progress.db"), cloud = dir.File("cloud.db");
  {
    engine::TypedStore device(save);
    device.SetInt("it_c", 10);
    device.SetInt("st_tdr", 100);
    ASSERT_TRUE(device.Save());
  }
  PlayerData richer;
  richer.coins = 700;
  richer.distanceRunned = 5000;
  PutCloudRecord(cloud, richer);
  const std::string lateCloud = "--service cloud.available_after=1.5 --service ads.fill=false";

  // First launch: the cloud answers 1.5 s in, after the intro's loading bar is full; its
  // richer record is restored and the menu's save sends the device's record back.
  const nlohmann::json first = RunHeadless(dir.path(), "first", 12, "", 1, lateCloud);
  EXPECT_EQ(first["store"]["it_c"], 700) << first["store"].dump();
  EXPECT_EQ(first["store"]["st_tdr"], 5000);

  // On the device the player then buys the bull with the restored coins.
  {
    engine::TypedStore device(save);
    device.SetInt("it_c", 200);
    device.SetBool("pl_ow_bull", true);
    ASSERT_TRUE(device.Save());
  }
  // Second launch: the cloud is late again and has run no farther; the device keeps its
  // purchase and its record replaces the cloud's.
  const nlohmann::json second = RunHeadless(dir.path(), "second", 12, "", 2, lateCloud);
  EXPECT_EQ(second["store"]["it_c"], 200) << second["store"].dump();
  EXPECT_EQ(second["store"]["pl_ow_bull"], true);
  const auto after = CloudRecord(cloud);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->coins, 200);
  EXPECT_TRUE(after->bullOwned);
  EXPECT_EQ(after->distanceRunned, 5000);
}

}  // namespace
