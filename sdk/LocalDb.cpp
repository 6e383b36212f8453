/*
 * Wraps one SQLite connection whose state decides how every call behaves. The constructor tries
 * Open; on failure it moves the file aside and opens a fresh one, or falls back to memory when the
 * move fails. Run and Query share Prepare, which binds each parameter as text. Once db_ is null,
 * Run returns false and Query returns no rows, so callers need no check of their own.
 */
#include "sdk/LocalDb.h"

#include <filesystem>

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace sdk {

namespace {

// The column names of every table of a database, "table(a,b,c)", sorted by table.
std::vector<std::string> TableShapes(sqlite3* db) {
  std::vector<std::string> shapes;
  sqlite3_stmt* tables = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
                         -1, &tables, nullptr) != SQLITE_OK)
    return shapes;
  while (sqlite3_step(tables) == SQLITE_ROW) {
    const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
    // A comma follows each column name, so a table t with columns a and b gives "t(a,b,)". Both
    // sides of the comparison in Open are built here, so the form matches. Column order counts;
    // types and constraints do not.
    std::string shape = name + "(";
    sqlite3_stmt* columns = nullptr;
    const std::string sql = "SELECT name FROM pragma_table_info(?1)";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &columns, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(columns, 1, name.c_str(), -1, SQLITE_TRANSIENT);
      while (sqlite3_step(columns) == SQLITE_ROW)
        shape += std::string(reinterpret_cast<const char*>(sqlite3_column_text(columns, 0))) + ",";
    }
    sqlite3_finalize(columns);
    shapes.push_back(shape + ")");
  }
  sqlite3_finalize(tables);
  return shapes;
}

bool RunSchema(sqlite3* db, const std::string& schema) {
  char* err = nullptr;
  // sqlite3_exec runs all statements in the string and stops at the first error. The message is
  // dropped here; Open reads it from the connection instead.
  const bool ok = sqlite3_exec(db, schema.c_str(), nullptr, nullptr, &err) == SQLITE_OK;
  sqlite3_free(err);
  return ok;
}

}  // namespace

LocalDb::LocalDb(std::string path, std::string schema)
    : path_(std::move(path)), schema_(std::move(schema)) {
  std::string why;
  if (!Open(why)) {
    Close();
    if (!KeepAside(why)) {
      StartInMemory();
      return;
    }
    // The damaged file has left the path by now, so this second Open creates a new, empty one.
    if (!Open(why)) {
      engine::LogError("[sdk] Cannot create {}: {}; this backend keeps nothing", path_, why);
      Close();
    }
  }
}

LocalDb::~LocalDb() {
  Close();
}

// Leaves db_ set on most failures, since SQLite usually hands back a handle even when opening
// fails. The caller must therefore Close after a false result, and why holds the reason for the
// log.
bool LocalDb::Open(std::string& why) {
  std::error_code ec;
  // The error code is not read: if the folder cannot be made, opening the file fails next and
  // gives the reason.
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    why = db_ ? sqlite3_errmsg(db_) : "cannot open";
    return false;
  }
  // A lock held by another connection is waited on for up to 1000 ms before a statement fails as
  // busy.
  sqlite3_busy_timeout(db_, 1000);
  // quick_check reads every page: a file of another kind or a torn one fails here.
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
    why = sqlite3_errmsg(db_);
    return false;
  }
  bool ok = sqlite3_step(check) == SQLITE_ROW && sqlite3_column_text(check, 0) &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!ok) {
    why = "integrity check failed";
    return false;
  }
  // A table of the schema's name with other columns (another program's file, an old layout)
  // would pass CREATE TABLE IF NOT EXISTS and fail every later query: compare the tables with
  // those the schema makes in a fresh database.
  const std::vector<std::string> found = TableShapes(db_);
  sqlite3* fresh = nullptr;
  std::vector<std::string> expected;
  // If the in-memory copy cannot be built, expected stays empty and the comparison below finds
  // nothing to refuse.
  if (sqlite3_open(":memory:", &fresh) == SQLITE_OK && RunSchema(fresh, schema_))
    expected = TableShapes(fresh);
  sqlite3_close(fresh);
  // Only tables the schema names are compared. If it makes "t(a,b,)" and the file holds "t(a,c,)",
  // the file is refused; an extra table u is ignored.
  for (const std::string& shape : expected) {
    const std::string table = shape.substr(0, shape.find('('));
    for (const std::string& f : found)
      if (f.substr(0, f.find('(')) == table && f != shape) {
        why = "a foreign table " + f + " where " + shape + " belongs";
        return false;
      }
  }
  // Runs after the comparison so that a refused file is set aside without the schema's tables
  // added to it.
  if (!RunSchema(db_, schema_)) {
    why = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

void LocalDb::Close() {
  if (db_) sqlite3_close(db_);
  // The null pointer makes Close repeatable, which the constructor, KeepAside and StartInMemory
  // rely on when they call it in a row.
  db_ = nullptr;
}

bool LocalDb::KeepAside(const std::string& reason) {
  // The connection must be closed before the rename: Windows refuses to move an open database
  // file.
  Close();
  namespace fs = std::filesystem;
  std::string target = path_ + ".damaged";
  std::error_code ec;
  // Looks for the first free name, so files kept aside earlier are not overwritten.
  for (int n = 2; fs::exists(target, ec); ++n)
    target = path_ + ".damaged." + std::to_string(n);
  fs::rename(path_, target, ec);
  if (ec) {
    // Never deleted: the file stays as it was for a later launch.
    engine::LogError(
        "[sdk] {} is damaged ({}) and cannot be moved aside ({}); it is left as it was and this "
        "backend keeps its data in memory for this session",
        path_, reason, ec.message());
    return false;
  }
  // The companions move with their database. Left behind, a journal or log could be taken by
  // SQLite as belonging to the new file of the same name.
  for (const char* side : {"-journal", "-wal", "-shm"})
    if (fs::exists(path_ + side, ec)) fs::rename(path_ + side, target + side, ec);
  keptAside_ = target;
  engine::LogWarning("[sdk] {} is damaged ({}); kept aside as {}, starting empty", path_, reason,
                     target);
  return true;
}

void LocalDb::StartInMemory() {
  Close();
  // If the schema fails even here, db_ ends up null, and inMemory_ then stays false.
  if (sqlite3_open(":memory:", &db_) != SQLITE_OK || !RunSchema(db_, schema_)) Close();
  inMemory_ = db_ != nullptr;
}

namespace {
// Returns a statement the caller must finalize, or null after logging the error.
sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql, const std::vector<std::string>& params) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    engine::LogError("[sdk] SQL error: {} in '{}'", sqlite3_errmsg(db), sql);
    return nullptr;
  }
  // Parameters count from 0 here and from 1 in SQLite: params[0] fills ?1. SQLITE_TRANSIENT makes
  // SQLite copy each text, so the strings need not outlive this call.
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
  // Rows are stepped over and dropped, so a statement that returns some still runs to its end.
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
      // A null pointer marks a NULL column, while an empty string comes back non-null with 0
      // bytes, so the two stay distinct in the row. The byte count is asked for after the text, as
      // it describes that converted form.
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
