#pragma once
// The two analytics services and crash reporting. On the desktop every event is appended as
// one JSON line to <data folder>/analytics.jsonl ({"service", "event", "params", "t", "frame"};
// "t" is real seconds since start).

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

using AnalyticsValue = std::variant<int64_t, double, std::string>;
struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
};

/// Event logging of the analytics service.
class Analytics {
 public:
  /// The name of the service's standard ad-impression event.
  static constexpr const char* kEventAdImpression = "ad_impression";
  /// Appends an event with its parameters, in their order.
  static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params = {});
  /// Returns the file the events go to.
  static std::string LogFile();
};

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther
};
/// Returns the status's name ("Available", "UnavailableMissing", ...).
const char* ToString(DependencyStatus status);

/// Crash reporting (and the start of the analytics service).
class CrashReporting {
 public:
  /// Checks (and where it can, fixes) the service's dependencies; answered in a later frame.
  static void CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked);
  /// Reports exceptions that escape to std::terminate as fatal crashes (a line in the log file).
  static void SetReportUncaughtExceptionsAsFatal(bool report);
  static bool reportsUncaughtExceptionsAsFatal();
  /// Appends a non-fatal report.
  static void RecordException(const std::string& what);
};

enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };
enum class ProgressionStatus { Start, Complete, Fail };
const char* ToString(TrackingAuthorization answer);

/// The game-analytics service.
class GameAnalytics {
 public:
  /// Asks the player for tracking authorization; the answer arrives in a later frame.
  static void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> onAnswer);
  /// Starts the service (once; a second call is logged and ignored).
  static void Initialize();
  static bool IsInitialized();
  /// Sends a progression event for a mission id ("3 Tutorial done").
  static void NewProgressionEvent(ProgressionStatus status, const std::string& progression);
};

}  // namespace sdk
