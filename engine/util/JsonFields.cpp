/*
 * Reads typed members out of parsed JSON and throws at the first bad one, so callers need no error
 * branches. Member readers go through Get, which fails on a missing member, then test type and
 * range before converting. IntValue and NumberValue take a ready-made name, so array elements can
 * be checked as well. CheckDataFile turns the exception into text.
 */
#include "engine/util/JsonFields.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace engine {

using nlohmann::json;

// Keeps a reference to the JSON, not a copy, so the parsed document must outlive this reader.
JsonFields::JsonFields(const json& j, std::string path) : j_(j), path_(std::move(path)) {
  if (!j_.is_object()) Fail(path_, "expected an object");
}

std::string JsonFields::Name(const std::string& member) const {
  return path_.empty() ? member : path_ + "." + member;
}

void JsonFields::Fail(const std::string& where, const std::string& what) {
  throw DataFileError(fmt::format("{}: {}", where.empty() ? "(top)" : where, what));
}

const json& JsonFields::Get(const std::string& m) const {
  auto it = j_.find(m);
  if (it == j_.end()) Fail(Name(m), "missing");
  return *it;
}

std::string JsonFields::String(const std::string& m) const {
  const json& v = Get(m);
  if (!v.is_string()) Fail(Name(m), "expected a string");
  return v.get<std::string>();
}

bool JsonFields::Bool(const std::string& m) const {
  const json& v = Get(m);
  if (!v.is_boolean()) Fail(Name(m), "expected true or false");
  return v.get<bool>();
}

int JsonFields::Int(const std::string& m, int min, int max) const {
  return IntValue(Get(m), Name(m), min, max);
}

int JsonFields::IntValue(const json& v, const std::string& where, int min, int max) {
  if (!v.is_number_integer()) Fail(where, "expected an integer");
  // The parser holds non-negative integers as unsigned. Without this test 18446744073709551615
  // would convert to -1 below and pass wherever min is negative.
  if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(max))
    Fail(where, fmt::format("expected {} to {}, found {}", min, max, v.get<unsigned long long>()));
  const long long x = v.get<long long>();
  if (x < min || x > max) Fail(where, fmt::format("expected {} to {}, found {}", min, max, x));
  return static_cast<int>(x);
}

double JsonFields::Number(const std::string& m, double min, double max) const {
  return NumberValue(Get(m), Name(m), min, max);
}

double JsonFields::NumberValue(const json& v, const std::string& where, double min, double max) {
  if (!v.is_number()) Fail(where, "expected a number");
  const double x = v.get<double>();
  // NaN makes both comparisons below false, so the range test alone would let it through.
  if (!std::isfinite(x)) Fail(where, "expected a finite number");
  if (x < min || x > max) Fail(where, fmt::format("expected {} to {}, found {}", min, max, x));
  return x;
}

Vec3 JsonFields::Vector3(const std::string& m, double limit) const {
  const json& v = Get(m);
  // Types are checked for the whole array first; a number out of range is then reported by its
  // element, as in "pos[1]".
  if (!v.is_array() || v.size() != 3 ||
      !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }))
    Fail(Name(m), "expected an array of 3 numbers");
  Vec3 out;
  for (int i = 0; i < 3; ++i)
    out[i] = static_cast<float>(
        NumberValue(v[static_cast<size_t>(i)], fmt::format("{}[{}]", Name(m), i), -limit, limit));
  return out;
}

const json& JsonFields::Array(const std::string& m, size_t minSize, size_t maxSize) const {
  const json& v = Get(m);
  if (!v.is_array()) Fail(Name(m), "expected an array");
  if (v.size() < minSize || v.size() > maxSize)
    Fail(Name(m),
         minSize == maxSize
             ? fmt::format("expected {} elements, found {}", minSize, v.size())
             : fmt::format("expected {} to {} elements, found {}", minSize, maxSize, v.size()));
  return v;
}

json ReadJsonFile(const std::string& path) {
  std::error_code ec;
  // Some platforms let a folder be opened as a stream, so it is refused here. With the error code
  // a failed query does not throw, and the open below decides.
  if (std::filesystem::is_directory(path, ec)) throw DataFileError("cannot be read (a folder)");
  std::ifstream in(path);
  if (!in) throw DataFileError("cannot be read");
  json j = json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) throw DataFileError("not valid JSON");
  return j;
}

// Only DataFileError becomes text; other exceptions pass through. The parsed document is a
// temporary that dies after the call, so check must not keep references into it.
std::string CheckDataFile(const std::string& path, const std::function<void(const json&)>& check) {
  try {
    check(ReadJsonFile(path));
  } catch (const DataFileError& e) {
    return fmt::format("{}: {}", path, e.what());
  }
  return {};
}

}  // namespace engine
