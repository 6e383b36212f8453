#pragma once
// The two analytics starters, placed in the first scene. FirebaseInitializer starts crash
// reporting (uncaught faults are reported as fatal crashes); GameAnalyticsManager starts the
// game-analytics service, after the tracking answer where the phone asks for one, survives
// scene changes and reports each funnel step once per install.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FirebaseInitializer : public engine::Component {
 public:
  /// Checks the crash-reporting service's dependencies; answered in a later frame.
  void OnStart() override;
};

class GameAnalyticsManager : public engine::Component {
 public:
  /// The live manager; a later copy (the first scene loaded again) destroys itself.
  static engine::Ref<GameAnalyticsManager> instance;

  void OnWake() override;
  /// Asks for tracking authorization on an iPhone, else starts the service at once.
  void OnStart() override;

  // Answers of the tracking-authorization request; each starts the service.
  void GameAnalyticsATTListenerNotDetermined();
  void GameAnalyticsATTListenerRestricted();
  void GameAnalyticsATTListenerDenied();
  void GameAnalyticsATTListenerAuthorized();

  /// Reports a funnel step as completed, once per install (the mark "finishStepNum_" + step).
  void FunnelFinished(int stepNumber, const std::string& stepName);

  /// True when the services layer plays an iPhone (switch "ads.platform" = "ios").
  static bool IsIPhone();

 private:
  void StartService();
  bool isDuplicate_ = false;
};
