/*
 * Switches the localization to a requested locale and keeps the player's choice for later
 * launches. A settings button passes its code to the game manager's language manager and stores
 * it. At the next start the stored code takes the same path through SetLanguage.
 */
#include "game/foundation/LanguageManager.h"

#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/storage/PlainSettings.h"
#include "game/foundation/GameManager.h"

void LanguageManager::OnStart() {
  if (engine::PlainSettings::HasKey(kUserForcedKey)) {
    userForcedLang = engine::PlainSettings::GetString(kUserForcedKey, "en");
    SetLanguage(userForcedLang);
  } else {
    userForcedLang = "none";
  }
}

void LanguageManager::SetLanguage(const std::string& localeCode) {
  userForcedLang = localeCode;
  if (!active) StartRoutine("ChangeLocale", ChangeLocale(localeCode));
}

// The code is taken by value because the routine may wait long after the caller's string is gone.
// A code without a matching locale changes nothing.
engine::Routine LanguageManager::ChangeLocale(std::string code) {
  active = true;
  if (!engine::Localization::initialized())
    co_await engine::Until([] { return engine::Localization::initialized(); });
  for (const auto& locale : engine::Localization::AvailableLocales()) {
    if (locale.code == code) {
      engine::Localization::SetSelectedLocale(locale.code);
      engine::LogInfo("Language set to: {}", code);
      break;
    }
  }
  active = false;
}

void MenuSettingsLanguage::OnClickLanguage(const std::string& locCode) {
  if (GameManager::instance && GameManager::instance->languageManager) {
    GameManager::instance->languageManager->SetLanguage(locCode);
  }
  engine::PlainSettings::SetString(LanguageManager::kUserForcedKey, locCode);
}
