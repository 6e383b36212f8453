#pragma once
// The SQLite file under PlainSettings and TypedStore: a table of typed values by key, loaded
// whole into memory when opened. Changes stay in memory until Save, which writes every change
// in one transaction (write-ahead log, synchronous=NORMAL: the commit does not wait for the
// disc, which syncs at the log's checkpoints): a crash during a save leaves either the old or
// the new contents on disc, never a mix.
//
// A file that cannot be read as such a table (not a database, damaged pages, a foreign table
// of the same name) is renamed, exactly as found, to "<file>.damaged-<n>" (with its -wal, -shm
// and -journal companions), never deleted; the store logs it and starts empty on a fresh file.
// When it cannot be moved aside it stays where it is and the store lives in memory. A file in
// a folder that cannot be written is read as it stands and never saved (logged); an empty
// (0-byte) file is logged and starts as a new one.
//
// Every open file is written by itself when the app is paused or quits (while an engine is
// live at the time it was opened).

#include <map>
#include <set>
#include <string>
#include <variant>

#include <nlohmann/json_fwd.hpp>

struct sqlite3;

namespace engine {

class StorageAutoSave;

/// A stored value; the index of the alternative is its kind in the file (plus one).
using StoredValue = std::variant<int, float, bool, std::string>;

class KeyValueFile {
 public:
  /// Opens (or creates) the file and loads it; a damaged file is moved aside first.
  explicit KeyValueFile(std::string path);
  ~KeyValueFile();
  KeyValueFile(const KeyValueFile&) = delete;
  KeyValueFile& operator=(const KeyValueFile&) = delete;

  // ---- Contents in memory ------------------------------------------------------------------
  /// Returns the value under a key, or nullptr.
  const StoredValue* Find(const std::string& key) const;
  /// Sets a value in memory; it reaches the file with the next Save.
  void Set(const std::string& key, StoredValue value);
  /// Removes a key in memory; true when it was there.
  bool Erase(const std::string& key);
  /// Removes every key in memory.
  void Clear();
  const std::map<std::string, StoredValue>& values() const { return values_; }
  /// Returns every value as a JSON object (numbers, booleans and strings).
  nlohmann::json ToJson() const;

  // ---- The file ----------------------------------------------------------------------------
  /// Writes the changes since the last save in one transaction; true when it is committed.
  bool Save();
  /// True when there are changes that no save has written yet.
  bool dirty() const { return cleared_ || !changed_.empty(); }
  const std::string& path() const { return path_; }
  /// True while the file is open for writing (false when it could not be opened).
  bool backed() const { return db_ != nullptr; }
  /// True when the file could be read but not written (a read-only data folder): its values
  /// were loaded and no save writes them.
  bool readOnly() const { return readOnly_; }

 private:
  friend class StorageAutoSave;
  enum class OpenResult { Ok, Damaged, Failed };
  /// Checks and loads the file; `readOnly` reads it as it stands, writing nothing at all.
  OpenResult OpenAndLoad(std::string& why, bool readOnly);
  bool MoveAside(std::string& asidePath);
  bool WriteChanges();
  void Close();

  std::string path_;
  sqlite3* db_ = nullptr;
  std::map<std::string, StoredValue> values_;
  std::set<std::string> changed_;  // keys set or erased since the last save
  bool cleared_ = false;           // Clear() since the last save: the file is emptied first
  bool readOnly_ = false;
  bool readOnlyNoted_ = false;  // the first lost save of a read-only file is logged
  StorageAutoSave* autoSave_ = nullptr;
};

}  // namespace engine
