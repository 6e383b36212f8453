#include "engine/core/Log.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

namespace engine {
namespace {
// A log file that grows past this is renamed "<file>.1" (replacing the older copy) and
// started again: one old copy is kept.
constexpr long kRotateBytes = 5L * 1024 * 1024;

struct LogState {
  std::mutex mutex;
  FILE* file = nullptr;
  std::string path;
  long size = 0;
  bool quiet = false;
  std::array<int, 3> counts{};
  std::string last;
  std::vector<std::string> recent;  // lines since ResetCounts, for Contains
};
LogState& S() {
  static LogState s;
  return s;
}
const char* Prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Info:
      return "[info] ";
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
  }
  return "";
}
// (Re)opens the log file for appending, first renaming it "<file>.1" when it is due to rotate.
bool OpenLocked(LogState& s, bool rotateNow) {
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  std::error_code ec;
  const auto size = std::filesystem::file_size(s.path, ec);
  if (rotateNow || (!ec && size >= static_cast<std::uintmax_t>(kRotateBytes))) {
    std::filesystem::rename(s.path, s.path + ".1", ec);
    if (ec)
      std::fprintf(stderr, "[warning] The log file %s could not be rotated (%s)\n", s.path.c_str(),
                   ec.message().c_str());
  }
  s.file = std::fopen(s.path.c_str(), "a");
  if (!s.file) {
    // Told on stderr whatever the quiet setting: the lines have nowhere else to go.
    std::fprintf(stderr, "[error] The log file %s cannot be opened (%s); logging to stderr only\n",
                 s.path.c_str(), std::strerror(errno));
    return false;
  }
  s.size = std::ftell(s.file);
  if (s.size < 0) s.size = 0;
  return true;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  LogState& s = S();
  std::lock_guard lock(s.mutex);
  s.counts[static_cast<int>(level)]++;
  s.last.assign(line);
  if (s.recent.size() < 4096) s.recent.emplace_back(line);
  if (!s.quiet) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
  if (s.file) {
    const int written =
        std::fprintf(s.file, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
    std::fflush(s.file);
    s.size += written > 0 ? written : 0;
    if (s.size >= kRotateBytes) OpenLocked(s, true);
  }
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = S();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.path = path;
  s.size = 0;
  return path.empty() || OpenLocked(s, false);
}

void Log::SetQuiet(bool quiet) {
  std::lock_guard lock(S().mutex);
  S().quiet = quiet;
}

int Log::Count(LogLevel level) {
  std::lock_guard lock(S().mutex);
  return S().counts[static_cast<int>(level)];
}

void Log::ResetCounts() {
  std::lock_guard lock(S().mutex);
  S().counts.fill(0);
  S().recent.clear();
}

std::string Log::LastLine() {
  std::lock_guard lock(S().mutex);
  return S().last;
}

bool Log::Contains(std::string_view text) {
  std::lock_guard lock(S().mutex);
  for (auto& l : S().recent)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
