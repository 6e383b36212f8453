/*
 * Checks the static settings API against the real settings file in the test's data folder. Values
 * are written through PlainSettings, the engine is torn down and rebuilt with Restart, and the
 * values are read back, so what survives must have come from the disc. Other tests cover typed
 * reads with defaults, deletes, the automatic save on pause and quit, and a damaged file. The
 * settings belong to the running engine, so a test that touches the file directly either ends the
 * engine first or opens a second connection.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/PlainSettings.h"
#include "engine/storage/TypedStore.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::EngineTest;

class PlainSettingsTest : public EngineTest {
 protected:
  // The old engine must be gone before the new one is built; assigning directly would construct
  // the second while the first was still alive and holding the file.
  void Restart() {
    engine.reset();
    engine = std::make_unique<Engine>();
  }
};

TEST_F(PlainSettingsTest, ValuesSurviveARestartWithTheirTypes) {
  PlainSettings::SetInt("myLOCAL_Controls", 2);
  PlainSettings::SetFloat("myLOCAL_VolumeMusic", -12.5f);
  PlainSettings::SetFloat("tiny", 0.1f);
  PlainSettings::SetString("myLOCAL_Language_UserForced", "es");
  EXPECT_TRUE(PlainSettings::Save());
  Restart();
  EXPECT_EQ(PlainSettings::GetInt("myLOCAL_Controls"), 2);
  EXPECT_EQ(PlainSettings::GetFloat("myLOCAL_VolumeMusic"), -12.5f);
  EXPECT_EQ(PlainSettings::GetFloat("tiny"), 0.1f);  // exact: floats keep every bit
  EXPECT_EQ(PlainSettings::GetString("myLOCAL_Language_UserForced"), "es");
  // Keys come back sorted by name, not in the order they were set: the language was set last but
  // is listed second.
  EXPECT_EQ(PlainSettings::Keys(),
            (std::vector<std::string>{"myLOCAL_Controls", "myLOCAL_Language_UserForced",
                                      "myLOCAL_VolumeMusic", "tiny"}));
  const nlohmann::json j = PlainSettings::ToJson();
  EXPECT_EQ(j["myLOCAL_Controls"], 2);
  EXPECT_EQ(j["myLOCAL_Language_UserForced"], "es");
  EXPECT_FLOAT_EQ(j["myLOCAL_VolumeMusic"].get<float>(), -12.5f);
}

TEST_F(PlainSettingsTest, MissingKeysAndOtherTypesReadTheDefault) {
  PlainSettings::SetInt("i", 4);
  PlainSettings::SetString("s", "x");
  EXPECT_FALSE(PlainSettings::HasKey("none"));
  EXPECT_EQ(PlainSettings::GetInt("none", 3), 3);
  EXPECT_EQ(PlainSettings::GetFloat("i", 1.5f), 1.5f);  // an int is not a float
  EXPECT_EQ(PlainSettings::GetInt("s", -1), -1);
  EXPECT_EQ(PlainSettings::GetString("i", "d"), "d");
}

TEST_F(PlainSettingsTest, DeletesReachTheFileWithTheNextSave) {
  PlainSettings::SetInt("a", 1);
  PlainSettings::SetInt("b", 2);
  PlainSettings::SetInt("c", 3);
  ASSERT_TRUE(PlainSettings::Save());
  PlainSettings::DeleteKey("a");
  EXPECT_FALSE(PlainSettings::HasKey("a"));
  ASSERT_TRUE(PlainSettings::Save());
  Restart();
  EXPECT_EQ(PlainSettings::Keys(), (std::vector<std::string>{"b", "c"}));
  // Clearing and then setting before one save must leave just the later key: b and c go from the
  // file, d stays.
  PlainSettings::DeleteAll();
  PlainSettings::SetInt("d", 4);
  ASSERT_TRUE(PlainSettings::Save());
  Restart();
  EXPECT_EQ(PlainSettings::Keys(), std::vector<std::string>{"d"});
}

// Most settings are written without a save of their own and reach the disc when the app goes to
// the background or quits.
TEST_F(PlainSettingsTest, WrittenByThemselvesOnPauseAndQuit) {
  struct Case {
    const char* name;
    std::function<void(Engine&)> notice;
    bool written;
  };
  const std::vector<Case> cases = {
      {"pause", [](Engine& e) { e.NotifyAppPause(true); }, true},
      {"resume", [](Engine& e) { e.NotifyAppPause(false); }, false},
      {"quit", [](Engine& e) { e.NotifyAppQuit(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The data folder outlives the restart, so the key saved by the pause case would still be on
    // disc in the resume case. Clearing and saving first makes each case start from a file without
    // it.
    Restart();
    PlainSettings::DeleteAll();
    ASSERT_TRUE(PlainSettings::Save());
    PlainSettings::SetFloat("myLOCAL_VolumeMaster", -3.0f);
    c.notice(*engine);
    // Read the disc through a second connection, leaving this engine's settings open.
    EXPECT_EQ(TypedStore(Paths::DataFile("settings.db")).HasKey("myLOCAL_VolumeMaster"), c.written);
  }
}

TEST_F(PlainSettingsTest, ADamagedFileIsKeptAsideAndTheSettingsReadDefaults) {
  // The engine is ended before the file is overwritten, so that it holds no open connection and
  // cannot write over the damage on its way out.
  engine.reset();
  const std::string path = Paths::DataFile("settings.db");
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the next engine starts.
  std::ofstream(path, std::ios::binary) << std::string(2048, '\x7f');
  engine = std::make_unique<Engine>();
  // The counts restart after the engine is built, so the error expected below has to come from the
  // accesses that follow.
  Log::ResetCounts();
  EXPECT_EQ(PlainSettings::GetInt("myLOCAL_Controls", 1), 1);
  EXPECT_TRUE(PlainSettings::Keys().empty());
  EXPECT_GE(Log::Count(LogLevel::Error), 1);
  EXPECT_TRUE(std::filesystem::exists(path + ".damaged-1"));
}
