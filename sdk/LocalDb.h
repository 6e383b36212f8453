#pragma once
// One SQLite file of a local service backend in the data folder. A file that cannot be read
// as a database is kept aside under a new name ("<file>.damaged", "<file>.damaged.2", ...),
// logged, and the backend starts with an empty one: the player loses nothing that was readable
// and the game goes on.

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
  /// The name the damaged file was kept under at open, or empty.
  const std::string& keptAside() const { return keptAside_; }

 private:
  bool Open();
  void Close();
  void KeepAside(const std::string& reason);

  std::string path_;
  std::string schema_;
  std::string keptAside_;
  sqlite3* db_ = nullptr;
};

}  // namespace sdk
