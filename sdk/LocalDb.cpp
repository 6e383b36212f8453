#include "sdk/LocalDb.h"

#include <filesystem>

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace sdk {

LocalDb::LocalDb(std::string path, std::string schema)
    : path_(std::move(path)), schema_(std::move(schema)) {
  if (!Open()) {
    KeepAside(db_ ? sqlite3_errmsg(db_) : "cannot open");
    Close();
    if (!Open()) {
      engine::LogError("[sdk] Cannot create {}: {}; this backend keeps nothing", path_,
                       db_ ? sqlite3_errmsg(db_) : "cannot open");
      Close();
    }
  }
}

LocalDb::~LocalDb() {
  Close();
}

bool LocalDb::Open() {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK)
    return false;
  sqlite3_busy_timeout(db_, 1000);
  // quick_check reads every page: a file of another kind or a torn one fails here.
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return false;
  bool ok = sqlite3_step(check) == SQLITE_ROW && sqlite3_column_text(check, 0) &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!ok) return false;
  char* err = nullptr;
  if (sqlite3_exec(db_, schema_.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    sqlite3_free(err);
    return false;
  }
  return true;
}

void LocalDb::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void LocalDb::KeepAside(const std::string& reason) {
  Close();
  namespace fs = std::filesystem;
  std::string target = path_ + ".damaged";
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n)
    target = path_ + ".damaged." + std::to_string(n);
  fs::rename(path_, target, ec);
  if (ec) {
    engine::LogError("[sdk] {} is damaged ({}) and cannot be moved aside: {}", path_, reason,
                     ec.message());
    fs::remove(path_, ec);
    return;
  }
  for (const char* side : {"-journal", "-wal", "-shm"})
    if (fs::exists(path_ + side, ec)) fs::rename(path_ + side, target + side, ec);
  keptAside_ = target;
  engine::LogWarning("[sdk] {} is damaged ({}); kept aside as {}, starting empty", path_, reason,
                     target);
}

namespace {
sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql, const std::vector<std::string>& params) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    engine::LogError("[sdk] SQL error: {} in '{}'", sqlite3_errmsg(db), sql);
    return nullptr;
  }
  for (size_t i = 0; i < params.size(); ++i)
    sqlite3_bind_text(stmt, int(i + 1), params[i].c_str(), int(params[i].size()), SQLITE_TRANSIENT);
  return stmt;
}
}  // namespace

bool LocalDb::Run(const std::string& sql, const std::vector<std::string>& params) {
  if (!db_) return false;
  sqlite3_stmt* stmt = Prepare(db_, sql, params);
  if (!stmt) return false;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    engine::LogError("[sdk] Cannot write {}: {}", path_, sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

std::vector<LocalDb::Row> LocalDb::Query(const std::string& sql,
                                         const std::vector<std::string>& params) {
  std::vector<Row> rows;
  if (!db_) return rows;
  sqlite3_stmt* stmt = Prepare(db_, sql, params);
  if (!stmt) return rows;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    Row row;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
      const unsigned char* text = sqlite3_column_text(stmt, c);
      if (text)
        row.emplace_back(std::string(reinterpret_cast<const char*>(text),
                                     size_t(sqlite3_column_bytes(stmt, c))));
      else
        row.emplace_back(std::nullopt);
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(stmt);
  return rows;
}

}  // namespace sdk
