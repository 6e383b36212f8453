/*
 * Checks how a language choice is stored, applied and restored at the next launch. Boot builds a
 * manager with its language component, and the tests then step frames, because a change waits for
 * the string tables before it takes effect. They compare the recorded choice with the locale in
 * use, since the two may differ.
 */
#include "FoundationFixture.h"
#include "engine/i18n/Localization.h"
#include "engine/storage/PlainSettings.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/LanguageManager.h"

namespace {

using engine::Localization;
using engine::PlainSettings;

class Language : public FoundationTest {
 protected:
  LanguageManager* Boot() {
    engine::Instantiate(engine::Prefab{"GameManager", [](engine::GameObject& root) {
                                         auto* gm = root.AddComponent<GameManager>();
                                         gm->languageManager = root.AddComponent<LanguageManager>();
                                       }});
    // Read without running a frame, so the instance and the link to the language component must
    // both be set during Instantiate.
    return GameManager::instance->languageManager.get();
  }
};

TEST_F(Language, FirstLaunchKeepsTheLocalizationsChoice) {
  auto* lm = Boot();
  e->RunFrames(3);
  // The word none marks that the player has not chosen a language.
  EXPECT_EQ(lm->userForcedLang, "none");
  EXPECT_EQ(Localization::SelectedLocale().code, "en");
}

TEST_F(Language, AChoiceIsStoredAndAppliedAtTheNextLaunchAfterInitialisation) {
  Boot();
  auto* settings = Make<MenuSettingsLanguage>("Settings");
  e->RunFrames(3);
  settings->OnClickLanguage("es");
  e->RunFrames(2);
  EXPECT_EQ(Localization::SelectedLocale().code, "es");
  EXPECT_EQ(PlainSettings::GetString(LanguageManager::kUserForcedKey), "es");

  Restart();
  PlainSettings::SetString(LanguageManager::kUserForcedKey, "es");  // as the settings file keeps it
  auto* lm = Boot();
  e->Tick(1.0 / 60);
  EXPECT_TRUE(lm->active);  // waits for the string tables
  EXPECT_EQ(Localization::SelectedLocale().code, "en");
  e->RunFrames(3);
  EXPECT_FALSE(lm->active);
  EXPECT_EQ(lm->userForcedLang, "es");
  EXPECT_EQ(Localization::SelectedLocale().code, "es");
  EXPECT_TRUE(engine::Log::Contains("Language set to: es"));
}

// Codes are matched exactly, so ES does not select es. The request is still recorded in
// userForcedLang, even though the locale stays en and nothing is logged.
TEST_F(Language, UnknownOrMiscasedCodesChangeNothing) {
  auto* lm = Boot();
  e->RunFrames(3);
  for (const char* code : {"fr", "ES", ""}) {
    engine::Log::ResetCounts();
    lm->SetLanguage(code);
    e->RunFrames(2);
    EXPECT_EQ(Localization::SelectedLocale().code, "en") << code;
    EXPECT_FALSE(engine::Log::Contains("Language set to")) << code;
    EXPECT_EQ(lm->userForcedLang, code);
  }
}

TEST_F(Language, ARequestDuringAChangeIsOnlyRecorded) {
  PlainSettings::SetString(LanguageManager::kUserForcedKey, "es");
  auto* lm = Boot();
  e->Tick(1.0 / 60);      // the stored language waits for the tables
  lm->SetLanguage("en");  // pressed meanwhile
  e->RunFrames(4);
  EXPECT_EQ(lm->userForcedLang, "en");
  // The change already under way finishes with es. The later request for en updates the record but
  // neither replaces nor queues behind it.
  EXPECT_EQ(Localization::SelectedLocale().code, "es");
}

}  // namespace
