#pragma once
// The consent service: the player's consent state for personalised ads, the consent form and
// the privacy-options form. The state is kept in <data folder>/consent.db, so a returning
// player is not asked again. Every answer arrives in a later frame (see Dispatcher.h).

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

/// Returns the value's name ("Unknown", "NotRequired", "Required", "Obtained").
const char* ToString(ConsentStatus status);
const char* ToString(PrivacyOptionsRequirementStatus status);

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  std::optional<ConsentDebugSettings> debugSettings;
};

struct FormError {
  int errorCode = 0;
  std::string message;
};

using ConsentCallback = std::function<void(std::optional<FormError>)>;

class ConsentInformation {
 public:
  /// Refreshes the consent information; the callback gets an error or nothing, later.
  static void Update(const ConsentRequestParameters& parameters, ConsentCallback onDone);
  static ConsentStatus GetConsentStatus();
  static bool IsConsentFormAvailable();
  /// True when ads may be requested: consent obtained or not required.
  static bool CanRequestAds();
  static PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus();
  /// True when the player's last answer allowed personalised ads.
  static bool PersonalisedAdsAllowed();
  /// Forgets the stored consent state (the next update asks again).
  static void Reset();
  /// Returns the parameters of the last Update (tests read the debug settings).
  static ConsentRequestParameters LastParameters();
};

class ConsentForm {
 public:
  /// Loads the consent form and shows it when consent is required; the callback runs when it
  /// is dismissed (or at once, in a later frame, when nothing had to be shown).
  static void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed);
  /// Shows the privacy-options form; the callback runs when it is dismissed.
  static void ShowPrivacyOptionsForm(ConsentCallback onDismissed);
};

}  // namespace sdk
