/*
 * Turns the record into JSON text and back by walking ForEachField, with the ReadMember and
 * TypeName overloads picked by each member's type. Reading is strict: one absent or wrongly typed
 * member rejects the whole text, so a caller never receives a half-filled record.
 */
#include "game/foundation/PlayerData.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace {

bool ReadMember(const nlohmann::json& v, int& out) {
  if (v.is_number_integer()) {
    auto wide = v.get<long long>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
      return false;
    out = static_cast<int>(wide);
    return true;
  }
  if (v.is_number_unsigned()) {
    auto wide = v.get<unsigned long long>();
    if (wide > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(wide);
    return true;
  }
  return false;
}

// Takes only true and false, so a stored 1 or "true" is refused instead of converted.
bool ReadMember(const nlohmann::json& v, bool& out) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}

bool ReadMember(const nlohmann::json& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}

const char* TypeName(int) {
  return "an integer";
}
const char* TypeName(bool) {
  return "true or false";
}
const char* TypeName(const std::string&) {
  return "a string";
}

}  // namespace

std::string PlayerData::ToJson() const {
  // The ordered variant keeps insertion order; plain nlohmann::json would sort the names.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  ForEachField(*this, [&](const char* name, const auto& member, const char*) { j[name] = member; });
  return j.dump();
}

std::optional<PlayerData> PlayerData::FromJson(const std::string& text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<PlayerData> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (text.empty()) return fail("empty text");
  // With exceptions off, bad text yields a discarded value, tested next, instead of a throw.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return fail("not valid JSON (malformed or truncated)");
  if (!j.is_object()) return fail("not a JSON object");
  PlayerData d;
  std::string problem;
  ForEachField(d, [&](const char* name, auto& member, const char*) {
    // ForEachField cannot stop early, so after the first problem the remaining visits do nothing
    // and the first reason in record order is kept.
    if (!problem.empty()) return;
    auto it = j.find(name);
    if (it == j.end()) {
      problem = fmt::format("member \"{}\" is missing", name);
    } else if (!ReadMember(*it, member)) {
      problem = fmt::format("member \"{}\" is not {}", name, TypeName(member));
    }
  });
  if (!problem.empty()) return fail(problem);
  return d;
}
