#pragma once
// The consent flow, run once per process before the consent component's first frame: refresh
// the consent information, show the consent form when one is required, then raise
// OnMobileAdsReady, whatever the outcome (given, refused, not required, or an error on the
// way). It also opens the privacy-options form that the settings ask for.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "sdk/consent/Consent.h"

class ConsentManager : public engine::Component {
 public:
  /// Raised once per process when the consent flow ends; never replayed to later listeners.
  static engine::Event<> OnMobileAdsReady;

  bool enableDebugMode = false;
  bool simulateEEAUser = false;
  std::string testDeviceHashedId;
  bool resetConsentOnStart = false;
  bool isConsentFlowComplete = false;
  bool firedReadyEvent = false;

  /// Runs the consent flow.
  void OnStart() override;
  /// Logs the privacy-options requirement when the app resumes after the flow.
  void OnAppPause(bool paused) override;

  /// Opens the privacy-options form when the consent service requires one.
  void ShowPrivacyOptionsForm();
  bool ShouldShowPrivacyButton() const;
  bool CanRequestAds() const;
  sdk::ConsentStatus GetConsentStatus() const;
  /// Forgets the stored consent (tests); the flow does not run again until the next start.
  void ResetConsentForTesting();

 private:
  void CompleteFlow();
  void FireReadyEvent();
};
