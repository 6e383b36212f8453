#include "engine/core/Log.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {
struct LogState {
  std::mutex mutex;
  FILE* file = nullptr;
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
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  LogState& s = S();
  std::lock_guard lock(s.mutex);
  s.counts[static_cast<int>(level)]++;
  s.last.assign(line);
  if (s.recent.size() < 4096) s.recent.emplace_back(line);
  if (!s.quiet) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
  if (s.file) {
    std::fprintf(s.file, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
    std::fflush(s.file);
  }
}

void Log::OpenFile(const std::string& path) {
  LogState& s = S();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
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
