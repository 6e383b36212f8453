#pragma once
// The language the player forced from the settings, applied again at every launch once the
// string tables are ready. Without a forced language the localization's own choice stays.

#include <string>

#include "engine/core/Component.h"

class LanguageManager : public engine::Component {
 public:
  static constexpr const char* kUserForcedKey = "myLOCAL_Language_UserForced";

  std::string userForcedLang = "none";  ///< The code last requested, or "none".
  bool active = false;                  ///< A change of locale is in progress.

  /// Applies the stored forced language, if any (once per process: the manager persists).
  void OnStart() override;
  /// Requests a locale by code; dropped (only recorded) while a change is in progress.
  void SetLanguage(const std::string& localeCode);

 private:
  engine::Routine ChangeLocale(std::string code);
};

/// The settings' language buttons.
class MenuSettingsLanguage : public engine::Component {
 public:
  /// Bound to each language button with its code; stored for the next launch too.
  void OnClickLanguage(const std::string& locCode);
};
