#pragma once
// The check of the game's JSON data files: a reader of one object's members that names
// "<path>.<member>" in every complaint, and the read of a whole file. A bad member throws
// DataFileError; CheckDataFile turns it into "<file>: <field>: <what is wrong>", the message
// with which the game refuses to start on a damaged data file.

#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

struct DataFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class JsonFields {
 public:
  /// The largest count a data file may hold (prices, levels): a sum of a few stays an int.
  static constexpr int kMaxCount = 1'000'000'000;

  /// Reads the members of `j`, which must be an object; `path` names it ("players[2]").
  JsonFields(const nlohmann::json& j, std::string path);
  const std::string& path() const { return path_; }
  /// Returns "<path>.<member>" (the member alone at the top).
  std::string Name(const std::string& member) const;
  [[noreturn]] static void Fail(const std::string& where, const std::string& what);

  bool Has(const std::string& member) const { return j_.contains(member); }
  const nlohmann::json& Get(const std::string& member) const;
  std::string String(const std::string& member) const;
  bool Bool(const std::string& member) const;
  int Int(const std::string& member, int min, int max = kMaxCount) const;
  static int IntValue(const nlohmann::json& v, const std::string& where, int min, int max);
  /// A finite number from min to max.
  double Number(const std::string& member, double min, double max) const;
  static double NumberValue(const nlohmann::json& v, const std::string& where, double min,
                            double max);
  /// Three finite numbers, each from -limit to limit.
  Vec3 Vector3(const std::string& member, double limit) const;
  /// An array of minSize to maxSize elements.
  const nlohmann::json& Array(const std::string& member, size_t minSize, size_t maxSize) const;

 private:
  const nlohmann::json& j_;
  std::string path_;
};

/// Reads a whole JSON file; throws DataFileError "cannot be read" or "not valid JSON".
nlohmann::json ReadJsonFile(const std::string& path);

/// Reads the file and runs `check` on it; returns "" when both succeed, else
/// "<path>: <what is wrong>" from the DataFileError that either threw.
std::string CheckDataFile(const std::string& path,
                          const std::function<void(const nlohmann::json&)>& check);

}  // namespace engine
