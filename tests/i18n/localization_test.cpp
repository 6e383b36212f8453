/*
 * Checks when localization becomes ready, how a locale is selected, and which text a key gives
 * when tables are incomplete or broken. Tests on readiness step the engine frame by frame, because
 * the result depends on whether the service is first used before or after the first frame. Tests
 * with their own tables write JSON files, point the assets directory at them and rebuild the
 * engine, since tables are read when the service starts. Log counts show which requests or files
 * were rejected.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/i18n/Localization.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::TempDir;

namespace {

// Applies a locale once localization is ready, the way the game's language choice does.
class ApplyLocaleWhenReady : public Component {
 public:
  explicit ApplyLocaleWhenReady(std::string code) : code_(std::move(code)) {}
  void OnStart() override { StartRoutine(Apply()); }
  // Stays -1 until the locale has been applied, so a test can tell waiting from done.
  int64_t appliedFrame = -1;

 private:
  Routine Apply() {
    // Suspends the routine until the service is ready; if it already is, the locale can be set
    // without a wait for initialization.
    co_await Until([] { return Localization::initialized(); });
    Localization::SetSelectedLocale(code_);
    appliedFrame = Engine::Current().frameCount();
  }
  std::string code_;
};

}  // namespace

class LocalizationTest : public EngineTest {};

TEST_F(LocalizationTest, LocalesAreOrderedAndEnglishIsSelectedFirst) {
  const auto& locales = Localization::AvailableLocales();
  ASSERT_GE(locales.size(), 2u);
  EXPECT_EQ(locales[0].code, "en");
  EXPECT_EQ(locales[1].code, "es");
  EXPECT_EQ(Localization::SelectedLocale().code, "en");
}

TEST_F(LocalizationTest, InitialisationCompletesAfterOneFrame) {
  // Asking for the operation starts the service before any frame has run, so it is still pending.
  // The same object is checked again after the frame.
  auto op = Localization::InitializationOperation();
  EXPECT_FALSE(op->isDone);
  EXPECT_FALSE(Localization::initialized());
  RunFrames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(op->progress, 1.0f);
  EXPECT_TRUE(Localization::initialized());
}

TEST_F(LocalizationTest, FirstUsedAfterTheFirstFrameItIsReadyAtOnce) {
  RunFrames(3);
  EXPECT_TRUE(Localization::initialized());
  EXPECT_TRUE(Localization::InitializationOperation()->isDone);
}

TEST_F(LocalizationTest, ALocaleRequestedAtStartAppliesOnTheSecondFrame) {
  auto* go = GameObject::Create("LanguageManager");
  auto* apply = go->AddComponent<ApplyLocaleWhenReady>("es");
  // The routine starts in this frame and finds the service not ready yet, so English stays
  // selected until the next one.
  RunFrames(1);
  EXPECT_EQ(apply->appliedFrame, -1);
  EXPECT_EQ(Localization::SelectedLocale().code, "en");
  RunFrames(1);
  EXPECT_NE(apply->appliedFrame, -1);
  EXPECT_EQ(Localization::SelectedLocale().code, "es");
}

TEST_F(LocalizationTest, TheChangeEventFiresOnceForEachRealChange) {
  std::vector<std::string> seen;
  // Records both the event's argument and the selection at that moment: "es:es" proves the
  // selection has already changed when listeners run.
  Localization::onSelectedLocaleChanged().AddListener(
      [&](const Locale& l) { seen.push_back(l.code + ":" + Localization::SelectedLocale().code); });
  Log::ResetCounts();
  Localization::SetSelectedLocale("es");
  Localization::SetSelectedLocale("es");  // already selected
  Localization::SetSelectedLocale("ES");  // codes match exactly
  Localization::SetSelectedLocale("fr");
  Localization::SetSelectedLocale(7);
  Localization::SetSelectedLocale(-1);
  // One warning each for "ES", "fr", 7 and -1. Choosing "es" again adds neither a warning nor an
  // event.
  EXPECT_EQ(Log::Count(LogLevel::Warning), 4);
  // Index 0 is English in the ordered list, so this is the second real change.
  Localization::SetSelectedLocale(0);
  EXPECT_EQ(seen, (std::vector<std::string>{"es:es", "en:en"}));
}

TEST_F(LocalizationTest, TextsComeFromTheSelectedLocaleThenEnglishThenTheKey) {
  const std::string dir = dataDir.File("assets");
  std::filesystem::create_directories(dir + "/i18n");
  std::ofstream(dir + "/i18n/en.json") << R"({"UI": {"play": "Play", "only_en": "English only"}})";
  std::ofstream(dir + "/i18n/es.json") << R"({"UI": {"play": "Jugar"}})";
  Paths::SetAssetsDir(dir);
  // The old engine must be gone before the new one is built; assigning alone would construct the
  // new one while the old still exists.
  engine.reset();  // the tables load when the service starts
  engine = std::make_unique<Engine>();
  Localization::SetSelectedLocale("es");
  EXPECT_EQ(Localization::Get({"UI", "play"}), "Jugar");
  // Missing from the Spanish table, so the English text is used.
  EXPECT_EQ(Localization::Get({"UI", "only_en"}), "English only");
  EXPECT_EQ(Localization::Get({"UI", "missing"}), "missing");
  // With an unknown table the result is the entry's key, not the table's name.
  EXPECT_EQ(Localization::Get({"Other", "play"}), "play");
  Localization::SetSelectedLocale("en");
  EXPECT_EQ(Localization::Get({"UI", "play"}), "Play");
  Paths::SetAssetsDir("");
}

// A broken table is logged and its locale falls back (English, then keys); nothing else breaks.
TEST_F(LocalizationTest, BadTableFilesAreLoggedAndFallBack) {
  struct Case {
    const char* name;
    const char* en;
    const char* es;  // nullptr: no file
    // The text expected for "play" with Spanish selected; the next field is the same for "back".
    // In the case with a number for "play", only that entry falls back to English, while "back"
    // keeps its Spanish text.
    const char* esPlay;
    const char* esBack;
  };
  const Case cases[] = {
      {"es not JSON", R"({"UI": {"play": "Play"}})", "{ \"UI\": ", "Play", "back"},
      {"es an array", R"({"UI": {"play": "Play"}})", "[1, 2]", "Play", "back"},
      {"es missing", R"({"UI": {"play": "Play"}})", nullptr, "Play", "back"},
      {"es table not an object", R"({"UI": {"play": "Play"}})", R"({"UI": ["Jugar"]})", "Play",
       "back"},
      {"es entry not a string", R"({"UI": {"play": "Play", "back": "Back"}})",
       R"({"UI": {"play": 3, "back": "Volver"}})", "Play", "Volver"},
      {"en broken too", "nope", R"({"UI": {"back": "Volver"}})", "play", "Volver"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case, so the case without a Spanish file cannot pick up one left by
    // the case before.
    TempDir assets;
    std::filesystem::create_directories(assets.File("i18n"));
    std::ofstream(assets.File("i18n/en.json")) << c.en;
    if (c.es) std::ofstream(assets.File("i18n/es.json")) << c.es;
    Paths::SetAssetsDir(assets.path());
    engine.reset();
    engine = std::make_unique<Engine>();
    // Cleared before the service is first used in this engine, which is when a bad or absent table
    // gets logged.
    Log::ResetCounts();
    Localization::SetSelectedLocale("es");
    EXPECT_GE(Log::Count(LogLevel::Error), 1);
    EXPECT_EQ(Localization::Get({"UI", "play"}), c.esPlay);
    EXPECT_EQ(Localization::Get({"UI", "back"}), c.esBack);
  }
  Paths::SetAssetsDir("");
}

TEST_F(LocalizationTest, TheShippedTablesLoadCleanly) {
  Log::ResetCounts();
  for (const Locale& l : Localization::AvailableLocales()) {
    Localization::SetSelectedLocale(l.code);
    EXPECT_NE(Localization::Get({"UI", "play"}), "play") << l.code;
  }
  // A locale that fell back to English would still pass the check in the loop; the error count is
  // what reveals a table that failed to load.
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}
