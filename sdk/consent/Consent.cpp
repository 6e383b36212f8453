/*
 * Simulates a consent service whose answers come from switches and whose state survives restarts
 * in a small database. Update decides whether consent is required, and the two forms then record
 * the player's answer through Answer; all three do this work in posted calls. The getters read the
 * same in-memory service object at once, so they show the old state until a posted call has run.
 * Changes to the consent state are stored before the callback is told.
 */
#include "sdk/consent/Consent.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "sdk/Dispatcher.h"
#include "sdk/LocalDb.h"
#include "sdk/ServiceConfig.h"

namespace sdk {
namespace {

// The local backend: switches "consent.*", state in consent.db.
class LocalConsent : public engine::Service {
 public:
  // Restores the last session's state; missing rows give 0, meaning Unknown or not personalised.
  // The enum numbers are the stored format, so renumbering them would change the meaning of
  // existing databases.
  LocalConsent()
      : db_(engine::Paths::DataFile("consent.db"),
            "CREATE TABLE IF NOT EXISTS consent (key TEXT PRIMARY KEY, value TEXT NOT NULL);") {
    status = ConsentStatus(ReadInt("status", 0));
    privacy = PrivacyOptionsRequirementStatus(ReadInt("privacy", 0));
    personalised = ReadInt("personalised", 0) != 0;
  }

  void Store() {
    Write("status", int(status));
    Write("privacy", int(privacy));
    Write("personalised", personalised ? 1 : 0);
  }

  // The player's answer to a form, from the switch "consent.answer".
  void Answer() {
    std::string answer = ServiceConfig::GetString("consent.answer", "accept");
    if (answer != "accept" && answer != "refuse")
      engine::LogWarning("[sdk] consent.answer '{}' is neither accept nor refuse; taken as refuse",
                         answer);
    // Refusing also counts as Obtained, since the player has answered; only the personalised flag
    // tells the two answers apart.
    status = ConsentStatus::Obtained;
    personalised = answer == "accept";
    Store();
  }

  ConsentStatus status = ConsentStatus::Unknown;
  PrivacyOptionsRequirementStatus privacy = PrivacyOptionsRequirementStatus::Unknown;
  bool personalised = false;
  // Not stored, so after a restart it is false until an Update succeeds, even if the restored
  // status is Required.
  bool formAvailable = false;
  ConsentRequestParameters lastParameters;

 private:
  int ReadInt(const std::string& key, int def) {
    auto rows = db_.Query("SELECT value FROM consent WHERE key = ?1", {key});
    // A missing row and a null value both fall back to the default without a warning.
    if (rows.empty() || !rows[0][0]) return def;
    // std::stoi throws on text without leading digits and on numbers too large for int; both end
    // in the default. Trailing text is ignored, so "2x" reads as 2.
    try {
      return std::stoi(*rows[0][0]);
    } catch (...) {
      engine::LogWarning("[sdk] consent.db: '{}' is unreadable; using {}", key, def);
      return def;
    }
  }
  // The key is the primary key, so replacing keeps one row per setting.
  void Write(const std::string& key, int value) {
    db_.Run("INSERT OR REPLACE INTO consent (key, value) VALUES (?1, ?2)",
            {key, std::to_string(value)});
  }
  LocalDb db_;
};

LocalConsent& Backend() {
  return engine::Engine::Current().Service<LocalConsent>();
}

// The prefix is extended to two keys: "consent.form_error" reads "consent.form_error_code" and
// "consent.form_error_message".
FormError ErrorFrom(const std::string& prefix, int defCode, const std::string& defMessage) {
  return {ServiceConfig::GetInt(prefix + "_code", defCode),
          ServiceConfig::GetString(prefix + "_message", defMessage)};
}

}  // namespace

const char* ToString(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown:
      return "Unknown";
    case ConsentStatus::NotRequired:
      return "NotRequired";
    case ConsentStatus::Required:
      return "Required";
    case ConsentStatus::Obtained:
      return "Obtained";
  }
  return "Unknown";
}

const char* ToString(PrivacyOptionsRequirementStatus status) {
  switch (status) {
    case PrivacyOptionsRequirementStatus::Unknown:
      return "Unknown";
    case PrivacyOptionsRequirementStatus::NotRequired:
      return "NotRequired";
    case PrivacyOptionsRequirementStatus::Required:
      return "Required";
  }
  return "Unknown";
}

void ConsentInformation::Update(const ConsentRequestParameters& parameters,
                                ConsentCallback onDone) {
  // Recorded at once, so LastParameters reflects a request before it is answered and even if it
  // fails. The posted call uses its own copy, unaffected by a later Update.
  Backend().lastParameters = parameters;
  Dispatcher::Post(ServiceConfig::Delay("consent"), [parameters, onDone = std::move(onDone)] {
    LocalConsent& c = Backend();
    // A failed update returns before touching any state, so a returning player with stored consent
    // can still request ads while offline.
    if (ServiceConfig::GetBool("consent.update_error", false) ||
        !ServiceConfig::GetBool("net.online", true)) {
      if (onDone) onDone(ErrorFrom("consent.update_error", 2, "The network is unreachable."));
      return;
    }
    bool inRegion = ServiceConfig::GetBool("consent.required", false);
    // The debug geography overrides the region switch in either direction; Disabled leaves the
    // switch's value standing.
    if (parameters.debugSettings) {
      if (parameters.debugSettings->debugGeography == DebugGeography::EEA) inRegion = true;
      if (parameters.debugSettings->debugGeography == DebugGeography::NotEEA) inRegion = false;
    }
    if (inRegion) {
      // An answer already given is kept, so Obtained stays Obtained, while Unknown or NotRequired
      // becomes Required and the form will be shown.
      if (c.status != ConsentStatus::Obtained) c.status = ConsentStatus::Required;
      c.privacy = PrivacyOptionsRequirementStatus::Required;
      c.formAvailable = ServiceConfig::GetBool("consent.form_available", true);
    } else {
      // This overwrites Obtained too, so a later update inside the region asks the player again.
      // The personalised flag is left alone.
      c.status = ConsentStatus::NotRequired;
      c.privacy = PrivacyOptionsRequirementStatus::NotRequired;
      c.formAvailable = false;
    }
    c.Store();
    if (onDone) onDone(std::nullopt);
  });
}

ConsentStatus ConsentInformation::GetConsentStatus() {
  return Backend().status;
}
bool ConsentInformation::IsConsentFormAvailable() {
  return Backend().formAvailable;
}
// Unknown and Required both block requests, so ads wait for a first successful Update or an
// answer.
bool ConsentInformation::CanRequestAds() {
  ConsentStatus s = Backend().status;
  return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}
PrivacyOptionsRequirementStatus ConsentInformation::GetPrivacyOptionsRequirementStatus() {
  return Backend().privacy;
}
// Where consent is not required the stored flag is ignored. After a refusal this is false while
// CanRequestAds is true, which still permits non-personalised ads.
bool ConsentInformation::PersonalisedAdsAllowed() {
  LocalConsent& c = Backend();
  return c.status == ConsentStatus::NotRequired ||
         (c.status == ConsentStatus::Obtained && c.personalised);
}
ConsentRequestParameters ConsentInformation::LastParameters() {
  return Backend().lastParameters;
}

// Clears the stored state as well as the one in memory. With formAvailable false, another Update
// is needed before the consent form can be shown; the last parameters are kept.
void ConsentInformation::Reset() {
  LocalConsent& c = Backend();
  c.status = ConsentStatus::Unknown;
  c.privacy = PrivacyOptionsRequirementStatus::Unknown;
  c.personalised = false;
  c.formAvailable = false;
  c.Store();
}

void ConsentForm::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
  Dispatcher::Post(ServiceConfig::Delay("consent"), [onDismissed = std::move(onDismissed)] {
    LocalConsent& c = Backend();
    std::optional<FormError> error;
    // Any status other than Required skips the form and reports success. On either error the
    // status stays Required, so a later call can try again.
    if (c.status == ConsentStatus::Required) {
      if (!c.formAvailable)
        error = FormError{3, "No consent form is available."};
      else if (ServiceConfig::GetBool("consent.form_error", false))
        error = ErrorFrom("consent.form_error", 1, "The consent form could not be loaded.");
      else
        c.Answer();
    }
    if (onDismissed) onDismissed(error);
  });
}

void ConsentForm::ShowPrivacyOptionsForm(ConsentCallback onDismissed) {
  Dispatcher::Post(ServiceConfig::Delay("consent"), [onDismissed = std::move(onDismissed)] {
    LocalConsent& c = Backend();
    std::optional<FormError> error;
    // Tests the privacy requirement rather than the consent status, so a player who has already
    // answered can change the choice; Answer overwrites the old one. Form availability is not
    // consulted here.
    if (c.privacy != PrivacyOptionsRequirementStatus::Required)
      error = FormError{3, "Privacy options are not required."};
    else if (ServiceConfig::GetBool("consent.form_error", false))
      error = ErrorFrom("consent.form_error", 1, "The privacy-options form could not be loaded.");
    else
      c.Answer();
    if (onDismissed) onDismissed(error);
  });
}

}  // namespace sdk
