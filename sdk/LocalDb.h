#pragma once
// One SQLite file of a local service backend in the data folder. A file that cannot be read
// as a database, or whose table has other columns than the schema's, is kept aside under a new
// name ("<file>.damaged", "<file>.damaged.2", ...), logged, and the backend starts with an
// empty one: the player loses nothing that was readable and the game goes on. When it cannot
// be moved aside it is left as it was (never deleted) and the backend works in memory.

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace sdk {

class LocalDb {
 public:
  using Row = std::vector<std::optional<std::string>>;

  /// Opens (or creates) the file and runs `schema` (CREATE TABLE IF NOT EXISTS ...).
  LocalDb(std::string path, std::string schema);
  ~LocalDb();
  LocalDb(const LocalDb&) = delete;
  LocalDb& operator=(const LocalDb&) = delete;

  /// Runs one statement with text parameters bound to ?1, ?2, ...; true on success.
  bool Run(const std::string& sql, const std::vector<std::string>& params = {});
  /// Runs a query and returns its rows (NULL columns as nullopt).
  std::vector<Row> Query(const std::string& sql, const std::vector<std::string>& params = {});

  const std::string& path() const { return path_; }
  bool open() const { return db_ != nullptr; }
  /// True when the file was damaged and could not be moved aside: the data lives in memory.
  bool inMemory() const { return inMemory_; }
  /// The name the damaged file was kept under at open, or empty.
  const std::string& keptAside() const { return keptAside_; }

 private:
  bool Open(std::string& why);
  void Close();
  /// Renames the damaged file and its companions; false (logged) when it cannot.
  bool KeepAside(const std::string& reason);
  void StartInMemory();

  std::string path_;
  std::string schema_;
  std::string keptAside_;
  sqlite3* db_ = nullptr;
  bool inMemory_ = false;
};

}  // namespace sdk
