/*
 * Chains asynchronous consent calls: OnStart sends the update request, its callback either opens
 * the form or goes straight to CompleteFlow, and CompleteFlow hands over to FireReadyEvent. Two
 * flags, isConsentFlowComplete and firedReadyEvent, let the end of that chain run once until
 * ResetConsentForTesting clears them. The first flag also holds back the privacy-options form and
 * the resume log. The query methods ask the consent SDK on each call and keep no copy.
 */
#include "game/services/ConsentManager.h"

#include "engine/core/Log.h"

engine::Event<> ConsentManager::OnMobileAdsReady;

void ConsentManager::OnStart() {
  // The reset has to come before Update, so that the request below starts from a cleared state.
  if (resetConsentOnStart) {
    engine::LogWarning("[ConsentManager] ⚠️ Resetting the stored consent before the flow.");
    sdk::ConsentInformation::Reset();
  }
  engine::LogInfo("[ConsentManager] Starting consent flow...");
  engine::LogInfo("[ConsentManager] Requesting consent information...");

  sdk::ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  // simulateEEAUser and testDeviceHashedId count only in debug mode; without it the request
  // carries no debug settings at all.
  if (enableDebugMode) {
    sdk::ConsentDebugSettings debug;
    if (simulateEEAUser) {
      debug.debugGeography = sdk::DebugGeography::EEA;
      engine::LogWarning("[ConsentManager] ⚠️ DEBUG: Simulating EEA user");
    }
    if (!testDeviceHashedId.empty()) {
      debug.testDeviceHashedIds = {testDeviceHashedId};
      engine::LogWarning("[ConsentManager] ⚠️ DEBUG: Test device ID: {}", testDeviceHashedId);
    }
    parameters.debugSettings = debug;
  }

  // The answer may arrive after this component is gone, so the callbacks hold a Ref and test it
  // instead of using this.
  engine::Ref<ConsentManager> self(this);
  sdk::ConsentInformation::Update(parameters, [self](std::optional<sdk::FormError> error) {
    if (!self) return;
    // An error is logged but does not end the flow: the status checks below still run, so
    // listeners waiting for the ready event are not left hanging.
    if (error)
      engine::LogWarning("[ConsentManager] Update error: {} (Code {})", error->message,
                         error->errorCode);
    const auto status = sdk::ConsentInformation::GetConsentStatus();
    const bool formAvailable = sdk::ConsentInformation::IsConsentFormAvailable();
    engine::LogInfo(
        "[ConsentManager] Status={} | FormAvailable={} | CanRequestAds={} | "
        "PrivacyOptions={}",
        sdk::ToString(status), formAvailable, sdk::ConsentInformation::CanRequestAds(),
        sdk::ToString(sdk::ConsentInformation::GetPrivacyOptionsRequirementStatus()));
    // Both conditions are needed. With status Required but no form available, for example, there
    // is nothing to show and the flow completes at once.
    if (formAvailable && status == sdk::ConsentStatus::Required) {
      engine::LogInfo("[ConsentManager] Loading/Showing consent form if required...");
      sdk::ConsentForm::LoadAndShowConsentFormIfRequired(
          [self](std::optional<sdk::FormError> formError) {
            if (!self) return;
            if (formError)
              engine::LogWarning("[ConsentManager] Consent form error: {}", formError->message);
            self->CompleteFlow();
          });
      // The form's own callback completes the flow; without this return the ready event would be
      // raised while the form is still open.
      return;
    }
    self->CompleteFlow();
  });
}

void ConsentManager::CompleteFlow() {
  if (isConsentFlowComplete) return;
  isConsentFlowComplete = true;
  engine::LogInfo("[ConsentManager] ✅ Flow complete. Final Status={}, CanRequestAds={}",
                  sdk::ToString(sdk::ConsentInformation::GetConsentStatus()),
                  sdk::ConsentInformation::CanRequestAds());
  FireReadyEvent();
}

void ConsentManager::FireReadyEvent() {
  if (firedReadyEvent) return;
  // Set before Invoke, so a listener that leads back here cannot raise the event a second time.
  firedReadyEvent = true;
  engine::LogInfo("[ConsentManager] ➜ Signaling OnMobileAdsReady");
  if (OnMobileAdsReady.listenerCount() > 0) OnMobileAdsReady.Invoke();
}

void ConsentManager::OnAppPause(bool paused) {
  if (paused || !isConsentFlowComplete) return;
  engine::LogInfo("[ConsentManager] App resumed. PrivacyOptionsRequirementStatus={}",
                  sdk::ToString(sdk::ConsentInformation::GetPrivacyOptionsRequirementStatus()));
}

void ConsentManager::ShowPrivacyOptionsForm() {
  if (!isConsentFlowComplete) {
    engine::LogWarning("[ConsentManager] Privacy options requested before consent flow finished.");
    return;
  }
  const auto requirement = sdk::ConsentInformation::GetPrivacyOptionsRequirementStatus();
  engine::LogInfo("[ConsentManager] PrivacyOptionsRequirementStatus={}",
                  sdk::ToString(requirement));
  if (requirement != sdk::PrivacyOptionsRequirementStatus::Required) {
    engine::LogInfo("[ConsentManager] Privacy options not required/available.");
    return;
  }
  sdk::ConsentForm::ShowPrivacyOptionsForm([](std::optional<sdk::FormError> error) {
    if (error)
      engine::LogWarning("[ConsentManager] Privacy options error: {}", error->message);
    else
      engine::LogInfo("[ConsentManager] Privacy options updated successfully.");
  });
}

bool ConsentManager::ShouldShowPrivacyButton() const {
  return sdk::ConsentInformation::GetPrivacyOptionsRequirementStatus() ==
         sdk::PrivacyOptionsRequirementStatus::Required;
}

bool ConsentManager::CanRequestAds() const {
  return sdk::ConsentInformation::CanRequestAds();
}

sdk::ConsentStatus ConsentManager::GetConsentStatus() const {
  return sdk::ConsentInformation::GetConsentStatus();
}

void ConsentManager::ResetConsentForTesting() {
  engine::LogWarning(
      "[ConsentManager] ⚠️ Resetting consent state (TEST ONLY). Restart app to replay flow.");
  sdk::ConsentInformation::Reset();
  // The flags are cleared together: if firedReadyEvent stayed true, a later flow would complete
  // without raising the event.
  isConsentFlowComplete = false;
  firedReadyEvent = false;
}
