#include "game/services/ServicesState.h"

#include "game/services/AnalyticsStarters.h"
#include "game/services/Brimo_GameServices.h"
#include "sdk/analytics/Analytics.h"

nlohmann::json DumpServicesState() {
  nlohmann::json state = nlohmann::json::object();
  if (Brimo_GameServices* services = GameServicesOf()) state = services->DumpState();
  state["analytics"] = {
      {"gameAnalyticsStarted", sdk::GameAnalytics::IsInitialized()},
      {"crashesReportedAsFatal", sdk::CrashReporting::reportsUncaughtExceptionsAsFatal()}};
  return state;
}
