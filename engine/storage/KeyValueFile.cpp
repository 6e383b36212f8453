#include "engine/storage/KeyValueFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/StorageAutoSave.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Kinds in the file's `kind` column; the variant index plus one.
constexpr int kKindInt = 1, kKindFloat = 2, kKindBool = 3, kKindString = 4;

// The companions SQLite may keep beside a database; they move aside with it, since a stale
// write-ahead log left behind would be replayed into the fresh file.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool IsDamage(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // on a file we just opened: a table of that name with other columns
      return true;
    default:
      return false;
  }
}

// A statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return rc_ == SQLITE_OK; }
  int rc() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

// True for a file that begins with the database header, and for anything that is not a
// non-empty regular file (SQLite starts a new database there or reports why it cannot).
bool HasDatabaseHeader(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0) return true;
  static constexpr char kHeader[16] = "SQLite format 3";  // and its terminating zero
  char head[16] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(head, sizeof head);
  return in.gcount() == sizeof head && std::memcmp(head, kHeader, sizeof head) == 0;
}

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Reads one row into a value; false when the kind is unknown or the value does not fit it.
bool ReadValue(sqlite3_stmt* row, StoredValue& out) {
  const int kind = sqlite3_column_int(row, 1);
  const int type = sqlite3_column_type(row, 2);
  switch (kind) {
    case kKindInt: {
      if (type != SQLITE_INTEGER) return false;
      const sqlite3_int64 v = sqlite3_column_int64(row, 2);
      if (v < INT_MIN || v > INT_MAX) return false;
      out = static_cast<int>(v);
      return true;
    }
    case kKindFloat:
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
      out = static_cast<float>(sqlite3_column_double(row, 2));
      return true;
    case kKindBool:
      if (type != SQLITE_INTEGER) return false;
      out = sqlite3_column_int64(row, 2) != 0;
      return true;
    case kKindString: {
      if (type != SQLITE_TEXT) return false;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
      out = std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 2)));
      return true;
    }
    default:
      return false;
  }
}

void BindValue(sqlite3_stmt* stmt, const StoredValue& v) {
  sqlite3_bind_int(stmt, 2, static_cast<int>(v.index()) + 1);
  if (const int* i = std::get_if<int>(&v))
    sqlite3_bind_int(stmt, 3, *i);
  else if (const float* f = std::get_if<float>(&v))
    sqlite3_bind_double(stmt, 3, *f);
  else if (const bool* b = std::get_if<bool>(&v))
    sqlite3_bind_int(stmt, 3, *b ? 1 : 0);
  else {
    const std::string& s = std::get<std::string>(v);
    sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
}

}  // namespace

KeyValueFile::KeyValueFile(std::string path) : path_(std::move(path)) {
  std::error_code ec;
  if (fs::is_regular_file(path_, ec) && fs::file_size(path_, ec) == 0)
    LogWarning("Storage: {} is empty (0 bytes); it holds no values and starts as a new file",
               path_);
  std::string why;
  OpenResult result = OpenAndLoad(why, false);
  bool damaged = false;
  if (result == OpenResult::Damaged) {
    Close();
    values_.clear();
    std::string aside;
    if (MoveAside(aside)) {
      LogError("Storage: {} could not be read ({}); kept it as {} and started empty", path_, why,
               aside);
      result = OpenAndLoad(why, false);
    } else {
      // Never deleted: the player's file stays where it is for a later launch to read.
      LogError("Storage: {} could not be read ({}) nor moved aside; it is left untouched", path_,
               why);
      result = OpenResult::Failed;
      why = "damaged file in the way";
      damaged = true;
    }
  }
  if (result == OpenResult::Failed && !damaged && fs::is_regular_file(path_, ec)) {
    // A file that can be read but not written (a read-only data folder): its values are
    // read as they stand, so the player sees the progress, and nothing is saved.
    Close();
    values_.clear();
    std::string readWhy;
    if (OpenAndLoad(readWhy, true) == OpenResult::Ok) {
      Close();
      readOnly_ = true;
      LogError(
          "Storage: {} cannot be written ({}); its values are read as they are and nothing will "
          "be saved",
          path_, why);
      result = OpenResult::Ok;
    }
  }
  if (result != OpenResult::Ok) {
    Close();
    values_.clear();
    LogError("Storage: cannot open {} ({}); its values live in memory only and are not saved",
             path_, why);
  }
  if (Engine::Exists()) {
    autoSave_ = &Engine::Current().Service<StorageAutoSave>();
    autoSave_->Add(this);
  }
}

KeyValueFile::~KeyValueFile() {
  if (autoSave_) autoSave_->Remove(this);
  Close();
}

void KeyValueFile::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

KeyValueFile::OpenResult KeyValueFile::OpenAndLoad(std::string& why, bool readOnly) {
  // A file without the database header is put aside before SQLite touches it or its log.
  if (!HasDatabaseHeader(path_)) {
    why = "file is not a database";
    return OpenResult::Damaged;
  }
  if (readOnly) {
    // The folder cannot be written: the file is read as it stands, with no lock or log files.
    const std::string uri = "file:" + path_ + "?mode=ro&immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
      why = db_ ? sqlite3_errmsg(db_) : "cannot be opened for reading";
      return OpenResult::Failed;
    }
  } else {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (const int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr); rc != SQLITE_OK) {
      why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
  }
  int rc = SQLITE_OK;
  auto fail = [&](int code) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
  };
  // Closing a file found damaged must not fold its log into it: both are kept as they were.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db_, 2000);
  // Nothing is written before the file has passed its check: even the switch to the
  // write-ahead log rewrites the header, and a damaged file is kept aside exactly as found.
  {
    Statement check(db_, "PRAGMA quick_check");
    if (!check.ok()) return fail(check.rc());
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return fail(rc);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string(verdict) != "ok") {
      why = verdict ? std::string(verdict) : "integrity check failed";
      std::replace(why.begin(), why.end(), '\n', ' ');
      if (why.size() > 160) why = why.substr(0, 160) + "...";
      return OpenResult::Damaged;
    }
  }
  // The rows are read before anything is written: a table of the same name with other
  // columns fails here and counts as damage.
  bool hasTable = false;
  {
    Statement table(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'entries'");
    if (!table.ok()) return fail(table.rc());
    rc = sqlite3_step(table.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
    hasTable = rc == SQLITE_ROW;
  }
  if (hasTable) {
    Statement rows(db_, "SELECT key, kind, value FROM entries");
    if (!rows.ok()) return fail(rows.rc());
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
      if (!key) continue;
      StoredValue value;
      if (ReadValue(rows.get(), value))
        values_[key] = std::move(value);
      else  // left in the file untouched: saves only write the keys that changed
        LogWarning("Storage: {}: skipped key '{}' (kind {} with an unexpected value)", path_, key,
                   sqlite3_column_int(rows.get(), 1));
    }
    if (rc != SQLITE_DONE) return fail(rc);
  }
  if (!readOnly) {
    // The write-ahead log makes a commit one append. NORMAL leaves the disc sync to the log's
    // checkpoints: a save is made in the frame, and on a busy disc a sync at every commit held
    // the frame for up to half a second. A commit stays whole (a crash of the game loses
    // nothing written; a power cut can only take back the last commits, never mix them).
    if ((rc = Exec(db_, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
    if ((rc = Exec(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    rc = Exec(db_,
              "CREATE TABLE IF NOT EXISTS entries("
              "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
    if (rc != SQLITE_OK) return fail(rc);
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenResult::Ok;
}

bool KeyValueFile::MoveAside(std::string& asidePath) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    asidePath = path_ + ".damaged-" + std::to_string(n);
    bool taken = fs::exists(asidePath, ec);
    for (const char* c : kCompanions)
      taken = taken || fs::exists(asidePath + c, ec);
    if (!taken) break;
  }
  if (fs::exists(path_, ec)) {
    fs::rename(path_, asidePath, ec);
    if (ec) return false;
  }
  for (const char* c : kCompanions) {
    if (!fs::exists(path_ + c, ec)) continue;
    fs::rename(path_ + c, asidePath + c, ec);
    if (ec) return false;
  }
  return true;
}

const StoredValue* KeyValueFile::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void KeyValueFile::Set(const std::string& key, StoredValue value) {
  values_[key] = std::move(value);
  changed_.insert(key);
}

bool KeyValueFile::Erase(const std::string& key) {
  if (values_.erase(key) == 0) return false;
  changed_.insert(key);
  return true;
}

void KeyValueFile::Clear() {
  values_.clear();
  changed_.clear();
  cleared_ = true;
}

nlohmann::json KeyValueFile::ToJson() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : values_)
    std::visit([&](const auto& v) { out[key] = v; }, value);
  return out;
}

bool KeyValueFile::Save() {
  if (readOnly_) {
    if (dirty() && !readOnlyNoted_)
      LogWarning("Storage: {} is read-only; nothing is saved this session", path_);
    readOnlyNoted_ = readOnlyNoted_ || dirty();
    return !dirty();
  }
  if (!db_) {
    LogError("Storage: {} is not open; the save is lost", path_);
    return false;
  }
  if (!dirty()) return true;
  if (!WriteChanges()) {
    LogError("Storage: saving {} failed ({}); the file keeps its previous contents", path_,
             sqlite3_errmsg(db_));
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    return false;
  }
  changed_.clear();
  cleared_ = false;
  return true;
}

bool KeyValueFile::WriteChanges() {
  if (Exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return false;
  if (cleared_ && Exec(db_, "DELETE FROM entries") != SQLITE_OK) return false;
  Statement put(db_, "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)");
  Statement drop(db_, "DELETE FROM entries WHERE key = ?1");
  if (!put.ok() || !drop.ok()) return false;
  for (const std::string& key : changed_) {
    const StoredValue* value = Find(key);
    sqlite3_stmt* stmt = value ? put.get() : drop.get();
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) BindValue(stmt, *value);
    if (sqlite3_step(stmt) != SQLITE_DONE) return false;
  }
  return Exec(db_, "COMMIT") == SQLITE_OK;
}

}  // namespace engine
