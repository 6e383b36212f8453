/*
 * Starts crash reporting and game analytics from the components' start hooks, and records funnel
 * progress. GameAnalyticsManager settles in OnWake which copy survives, and OnStart relies on the
 * flag set there. Funnel marks live in the settings store, not in the component, so they outlast
 * it.
 */
#include "game/services/AnalyticsStarters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlainSettings.h"
#include "sdk/ServiceConfig.h"
#include "sdk/analytics/Analytics.h"

void FirebaseInitializer::OnStart() {
  sdk::CrashReporting::CheckAndFixDependencies([](sdk::DependencyStatus status) {
    if (status == sdk::DependencyStatus::Available) {
      sdk::CrashReporting::SetReportUncaughtExceptionsAsFatal(true);
      engine::LogInfo("Firebase initialized successfully!");
    } else {
      engine::LogError("Could not resolve all Firebase dependencies: {}", sdk::ToString(status));
    }
  });
}

engine::Ref<GameAnalyticsManager> GameAnalyticsManager::instance;

void GameAnalyticsManager::OnWake() {
  // Comparing with this lets the surviving manager pass the check. Once that manager is gone the
  // Ref tests false and the next one takes its place.
  if (instance && instance.get() != this) {
    // The first scene runs again after a data wipe: the service is already started.
    isDuplicate_ = true;
    engine::Destroy(&gameObject());
    return;
  }
  instance = this;
  engine::KeepAcrossScenes(&gameObject());
}

bool GameAnalyticsManager::IsIPhone() {
  return sdk::ServiceConfig::GetString("ads.platform", "android") == "ios";
}

void GameAnalyticsManager::OnStart() {
  // Covers a duplicate whose OnStart still runs after the Destroy call in OnWake; without the flag
  // it would start the service again.
  if (isDuplicate_) return;
  if (!IsIPhone()) {
    StartService();
    return;
  }
  engine::Ref<GameAnalyticsManager> self(this);
  sdk::GameAnalytics::RequestTrackingAuthorization([self](sdk::TrackingAuthorization answer) {
    // If the manager is gone when the player answers, the service is not started from here.
    if (!self) return;
    switch (answer) {
      case sdk::TrackingAuthorization::NotDetermined:
        self->GameAnalyticsATTListenerNotDetermined();
        break;
      case sdk::TrackingAuthorization::Restricted:
        self->GameAnalyticsATTListenerRestricted();
        break;
      case sdk::TrackingAuthorization::Denied:
        self->GameAnalyticsATTListenerDenied();
        break;
      case sdk::TrackingAuthorization::Authorized:
        self->GameAnalyticsATTListenerAuthorized();
        break;
    }
  });
}

void GameAnalyticsManager::StartService() {
  sdk::GameAnalytics::Initialize();
}

void GameAnalyticsManager::GameAnalyticsATTListenerNotDetermined() {
  StartService();
}
void GameAnalyticsManager::GameAnalyticsATTListenerRestricted() {
  StartService();
}
void GameAnalyticsManager::GameAnalyticsATTListenerDenied() {
  StartService();
}
void GameAnalyticsManager::GameAnalyticsATTListenerAuthorized() {
  StartService();
}

void GameAnalyticsManager::FunnelFinished(int stepNumber, const std::string& stepName) {
  // The mark depends on the number alone. Step 3 named "Shop" sends "3 Shop" and stores
  // "finishStepNum_3"; a later call with 3 and another name is dropped.
  const std::string mark = "finishStepNum_" + std::to_string(stepNumber);
  if (engine::PlainSettings::HasKey(mark)) return;
  const std::string mission = std::to_string(stepNumber) + " " + stepName;
  sdk::GameAnalytics::NewProgressionEvent(sdk::ProgressionStatus::Complete, mission);
  engine::LogInfo("funnel event: {}", mission);
  engine::PlainSettings::SetInt(mark, 1);
}
