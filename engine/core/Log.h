#pragma once
// Logging to stderr and, once a data folder is known, to <data folder>/quelmar.log.

#include <fmt/format.h>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  /// Writes one line at a level; thread-safe.
  static void Write(LogLevel level, std::string_view line);
  /// Also appends every later line to this file (empty path: stop writing a file). A file that
  /// cannot be opened is reported on stderr and false returned; lines then go to stderr only.
  /// A file of 5 MB or more is renamed "<file>.1" (replacing the older copy) and started again,
  /// at opening and whenever it grows that far.
  static bool OpenFile(const std::string& path);
  /// Silences stderr (the file, if any, still gets the lines); used by noisy tests.
  static void SetQuiet(bool quiet);
  /// Counts lines written at a level since start or the last ResetCounts.
  static int Count(LogLevel level);
  static void ResetCounts();
  /// Returns the last line written, for tests that check a message.
  static std::string LastLine();
  /// Returns true when any line since the last ResetCounts contains the text.
  static bool Contains(std::string_view text);
};

template <class... A>
void LogInfo(fmt::format_string<A...> f, A&&... a) {
  Log::Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogWarning(fmt::format_string<A...> f, A&&... a) {
  Log::Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogError(fmt::format_string<A...> f, A&&... a) {
  Log::Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

}  // namespace engine
