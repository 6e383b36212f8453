/*
 * Turns analytics, crash and game-analytics calls into JSON lines in one shared log file, all
 * written by Append. The dependency check and the tracking request instead post a call that reads
 * a switch, maps its text to an enum value and then runs the callback. A small engine service
 * remembers whether fatal reporting and game analytics are on, while the saved terminate handler
 * is a plain global that ReportFatal can reach without the engine.
 */
#include "sdk/analytics/Analytics.h"

#include <exception>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "sdk/Dispatcher.h"
#include "sdk/ServiceConfig.h"

namespace sdk {
namespace {

struct AnalyticsState : engine::Service {
  bool fatalReports = false;
  bool gameAnalyticsStarted = false;
};

AnalyticsState& State() {
  return engine::Engine::Current().Service<AnalyticsState>();
}

// The file is opened and closed within each call, so a line is handed to the system before Append
// returns; ReportFatal relies on this because the process ends right after. Ordered JSON keeps the
// fields in insertion order.
void Append(const std::string& service, const std::string& event, nlohmann::ordered_json params) {
  nlohmann::ordered_json line;
  line["service"] = service;
  line["event"] = event;
  line["params"] = std::move(params);
  // Time is read only while an engine exists, so events logged outside its lifetime lack "t" and
  // "frame".
  if (engine::Engine::Exists()) {
    line["t"] = engine::Time::realtimeSinceStartup();
    line["frame"] = engine::Time::frameCount();
  }
  std::ofstream out(Analytics::LogFile(), std::ios::app);
  if (!out) {
    engine::LogWarning("[sdk] Cannot append to {}; event '{}' not kept", Analytics::LogFile(),
                       event);
    return;
  }
  // Called without an indent, dump puts everything on one line and escapes newlines inside
  // strings, which keeps one event per line.
  out << line.dump() << '\n';
}

// Holds the handler that ReportFatal replaced; null until reporting is first switched on.
std::terminate_handler previousTerminate = nullptr;

// Rethrowing the current exception is the way to reach its text. Exceptions not derived from
// std::exception, or a terminate without one, keep "unknown exception". A terminate handler must
// not return, hence the abort should the previous handler come back.
[[noreturn]] void ReportFatal() {
  std::string what = "unknown exception";
  if (auto e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      what = ex.what();
    } catch (...) {
    }
  }
  Append("crash", "fatal", {{"what", what}});
  if (previousTerminate) previousTerminate();
  std::abort();
}

}  // namespace

std::string Analytics::LogFile() {
  return engine::Paths::DataFile("analytics.jsonl");
}

void Analytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) {
  // Starting from an explicit object makes an event without parameters log {} rather than null. A
  // repeated parameter name keeps its first position but takes the last value.
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  for (auto& param : params)
    std::visit([&](const auto& v) { p[param.name] = v; }, param.value);
  Append("analytics", name, std::move(p));
}

// These names are also the accepted values of the switch "analytics.dependencies", so changing one
// changes what configuration must contain.
const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "UnavailableOther";
}

const char* ToString(TrackingAuthorization answer) {
  switch (answer) {
    case TrackingAuthorization::NotDetermined:
      return "NotDetermined";
    case TrackingAuthorization::Restricted:
      return "Restricted";
    case TrackingAuthorization::Denied:
      return "Denied";
    case TrackingAuthorization::Authorized:
      return "Authorized";
  }
  return "NotDetermined";
}

void CrashReporting::CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked) {
  Dispatcher::Post(ServiceConfig::Delay("analytics"), [onChecked = std::move(onChecked)] {
    std::string name = ServiceConfig::GetString("analytics.dependencies", "Available");
    DependencyStatus status = DependencyStatus::UnavailableOther;
    // Tracked separately because "UnavailableOther" is both a valid setting and the fallback; the
    // status alone could not tell whether to warn.
    bool known = false;
    // The scan needs consecutive enum values with UnavailableOther last; "UnavailableMissing", for
    // example, matches at 3.
    for (int i = 0; i <= int(DependencyStatus::UnavailableOther); ++i)
      if (name == ToString(DependencyStatus(i))) {
        status = DependencyStatus(i);
        known = true;
      }
    if (!known)
      engine::LogWarning("[sdk] analytics.dependencies '{}' is not a status; UnavailableOther",
                         name);
    if (onChecked) onChecked(status);
  });
}

void CrashReporting::SetReportUncaughtExceptionsAsFatal(bool report) {
  AnalyticsState& s = State();
  // Without this check, enabling twice would save ReportFatal as its own predecessor, and a crash
  // would then call it endlessly.
  if (report == s.fatalReports) return;
  s.fatalReports = report;
  if (report)
    previousTerminate = std::set_terminate(ReportFatal);
  else
    std::set_terminate(previousTerminate);
}

bool CrashReporting::reportsUncaughtExceptionsAsFatal() {
  return State().fatalReports;
}

void CrashReporting::RecordException(const std::string& what) {
  Append("crash", "non_fatal", {{"what", what}});
}

void GameAnalytics::RequestTrackingAuthorization(
    std::function<void(TrackingAuthorization)> onAnswer) {
  Dispatcher::Post(ServiceConfig::Delay("analytics"), [onAnswer = std::move(onAnswer)] {
    std::string name = ServiceConfig::GetString("analytics.tracking", "Authorized");
    TrackingAuthorization answer = TrackingAuthorization::NotDetermined;
    // Authorized must remain the last enumerator, or later ones would never be matched.
    for (int i = 0; i <= int(TrackingAuthorization::Authorized); ++i)
      if (name == ToString(TrackingAuthorization(i))) answer = TrackingAuthorization(i);
    // An unmatched name leaves NotDetermined, whose text differs from the setting, so only a bad
    // setting warns.
    if (name != ToString(answer))
      engine::LogWarning("[sdk] analytics.tracking '{}' is not an answer; NotDetermined", name);
    // Logged before the callback, so events the callback writes come after the answer in the file.
    Append("game_analytics", "tracking_authorization", {{"answer", ToString(answer)}});
    if (onAnswer) onAnswer(answer);
  });
}

void GameAnalytics::Initialize() {
  AnalyticsState& s = State();
  if (s.gameAnalyticsStarted) {
    engine::LogWarning("[sdk] Game analytics is already started");
    return;
  }
  s.gameAnalyticsStarted = true;
  Append("game_analytics", "start", nlohmann::ordered_json::object());
}

bool GameAnalytics::IsInitialized() {
  return State().gameAnalyticsStarted;
}

void GameAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression) {
  // Indexed by the numeric status, so the order must match ProgressionStatus: Fail is 2 and picks
  // the third name.
  static const char* names[] = {"Start", "Complete", "Fail"};
  // Starting late costs only a warning; the event is still appended.
  if (!IsInitialized())
    engine::LogWarning("[sdk] Progression event '{}' before game analytics started", progression);
  Append("game_analytics", "progression",
         {{"status", names[int(status)]}, {"progression", progression}});
}

}  // namespace sdk
