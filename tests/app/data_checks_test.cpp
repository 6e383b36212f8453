/*
 * Damages copies of the shipped data and checks that the data check names the file and field at
 * fault. The fixture copies the data into a temporary folder, and CheckCopy points the engine at
 * that copy and returns the check's message, which is empty when nothing is wrong. A table pairs
 * each kind of damage with text its message must contain. The last test drives the same check
 * through the executable, which takes the folder from QUELMAR_ASSETS. The shipped folder is only
 * ever copied from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "ExeRunner.h"
#include "app/DataChecks.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::TempDir;

const fs::path kShipped = fs::path(engine::Paths::sourceAssetsDir());

// Throws on a missing or malformed file, unlike ReadJson, so a case that edits the wrong path
// fails at the edit and not with a puzzling message later.
json Read(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

// The temporary stream closes at the end of the statement, so the file is complete before the
// check opens it.
void Write(const fs::path& p, const json& j) {
  std::ofstream(p) << j.dump(2);
}

// A copy of the shipped data that a case damages, used as the game's data for the check.
class DataChecks : public testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    fs::copy(kShipped, data, fs::copy_options::recursive);
  }
  // The assets folder, the clip cache and the quiet log are set through static calls and outlive
  // the fixture, so they are put back for the tests that follow.
  void TearDown() override {
    engine::Paths::SetAssetsDir("");
    engine::AudioClip::ClearCache();
    engine::Log::SetQuiet(false);
  }
  // The cache is cleared on every call because the cases reuse the same folder and file names: a
  // clip kept from an earlier case could hide the damage in this one.
  std::string CheckCopy() {
    engine::Paths::SetAssetsDir(data.string());
    engine::AudioClip::ClearCache();
    return app::CheckDataFiles();
  }
  TempDir dir;
  // Declared after dir, whose path its initializer reads; swapping the two would use dir before it
  // is built.
  fs::path data = fs::path(dir.path()) / "data";
};

TEST_F(DataChecks, TheShippedDataPasses) {
  EXPECT_EQ(CheckCopy(), "");
}

TEST_F(DataChecks, ABadFileStopsWithItsNameAndField) {
  // `expected` is a part of the message, not the whole, so a case can leave out text it does not
  // want to pin down.
  const struct {
    const char* what;
    std::function<void(const fs::path&)> damage;
    const char* expected;
  } cases[] = {
      {"levels missing", [](const fs::path& d) { fs::remove(d / "levels.json"); },
       "levels.json: cannot be read"},
      {"levels not JSON", [](const fs::path& d) { std::ofstream(d / "levels.json") << "{\"dino"; },
       "levels.json: not valid JSON"},
      {"zero speed",
       [](const fs::path& d) {
         json j = Read(d / "levels.json");
         // Index 1 is damaged so that the message must carry the real position in the array. Zero
         // lies just under the lower bound of 0.1.
         j["normalDifficulty"][1]["normalSpeed"] = 0;
         Write(d / "levels.json", j);
       },
       "levels.json: normalDifficulty[1].normalSpeed: expected 0.1 to 100, found 0"},
      {"huge speed",
       [](const fs::path& d) {
         json j = Read(d / "levels.json");
         // Still a valid finite number in JSON, so only the range check can refuse it. The
         // expected text leaves out how such a value is printed.
         j["bossScrollSpeed"] = 1e300;
         Write(d / "levels.json", j);
       },
       "levels.json: bossScrollSpeed: expected 0.1 to 100"},
      {"negative cooldown",
       [](const fs::path& d) {
         json j = Read(d / "levels.json");
         j["coinsCooldown"] = -2;
         Write(d / "levels.json", j);
       },
       "levels.json: coinsCooldown: expected 0 to 1000, found -2"},
      {"missing member",
       [](const fs::path& d) {
         json j = Read(d / "levels.json");
         j.erase("startRoomToNoSpawn");
         Write(d / "levels.json", j);
       },
       "levels.json: startRoomToNoSpawn: missing"},
      {"weather missing",
       [](const fs::path& d) {
         json j = Read(d / "weathers.json");
         j.erase("night");
         Write(d / "weathers.json", j);
       },
       "weathers.json: night is missing"},
      {"weather ambience unknown",
       [](const fs::path& d) {
         json j = Read(d / "weathers.json");
         // The value has the right type; it fails because it is looked up among the sounds, which
         // ties this file to data/audio.
         j["day"]["acAmbience"] = "no_such_sound";
         Write(d / "weathers.json", j);
       },
       "weathers.json: day.acAmbience names no sound of data/audio"},
      {"switches missing", [](const fs::path& d) { fs::remove(d / "services/switches.json"); },
       "switches.json: cannot be read"},
      {"negative delay",
       [](const fs::path& d) {
         json j = Read(d / "services/switches.json");
         j["cloud"]["delay"] = -1;
         Write(d / "services/switches.json", j);
       },
       "switches.json: cloud.delay: expected 0 to 3600, found -1"},
      {"duration as text",
       [](const fs::path& d) {
         json j = Read(d / "services/switches.json");
         j["ads"]["duration"] = "five";
         Write(d / "services/switches.json", j);
       },
       "switches.json: ads.duration: expected a number"},
      {"huge count",
       [](const fs::path& d) {
         json j = Read(d / "services/switches.json");
         // Far above what a 64-bit integer holds (about 9.2e18), so it must be refused while still
         // a floating-point number. The limit itself is not pinned.
         j["ads"]["paid_micros"] = 1e30;
         Write(d / "services/switches.json", j);
       },
       "switches.json: ads.paid_micros: expected"},
      {"switch file not an object",
       [](const fs::path& d) {
         // The root itself has the wrong type, so there is no field to name and the message says
         // (top).
         Write(d / "services/screens.json", json::array({1, 2}));
       },
       "screens.json: (top): expected an object"},
      {"table not an object",
       [](const fs::path& d) {
         json j = Read(d / "i18n/en.json");
         j["UI"] = "Play";
         Write(d / "i18n/en.json", j);
       },
       "en.json: UI: expected an object"},
      {"text not a string",
       [](const fs::path& d) {
         json j = Read(d / "i18n/es.json");
         j["UI"]["play"] = 5;
         Write(d / "i18n/es.json", j);
       },
       "es.json: UI.play: expected a string"},
      {"string table missing", [](const fs::path& d) { fs::remove(d / "i18n/es.json"); },
       "es.json: cannot be read"},
      {"sound gain out of range",
       [](const fs::path& d) {
         json j = Read(d / "audio/jump.json");
         // A field of the sound as a whole is reported under "recipe", while the fields of a layer
         // are reported under their index, as in layers[0].duration.
         j["gain"] = 1e9;
         Write(d / "audio/jump.json", j);
       },
       "jump.json: recipe.gain"},
      {"sound layer of no length",
       [](const fs::path& d) {
         json j = Read(d / "audio/coin.json");
         j["layers"][0]["duration"] = -1;
         Write(d / "audio/coin.json", j);
       },
       "coin.json: layers[0].duration"},
      {"sound recipe not JSON",
       [](const fs::path& d) { std::ofstream(d / "audio/hit.json") << "[{"; },
       "hit.json: not valid JSON"},
      {"a creature's sound missing",
       [](const fs::path& d) { fs::remove(d / "audio/dino_roar.json"); },
       "audio/dino_roar.json: missing"},
      {"a creature's sound damaged",
       [](const fs::path& d) {
         json j = Read(d / "audio/dino_step.json");
         j["layers"][1]["lowpass"] = 7;
         Write(d / "audio/dino_step.json", j);
       },
       "dino_step.json: layers[1].lowpass"},
  };
  for (const auto& c : cases) {
    // The old copy goes first: without an overwrite option fs::copy fails on files that exist, and
    // the damage of the previous case would otherwise add to this one.
    fs::remove_all(data);
    fs::copy(kShipped, data, fs::copy_options::recursive);
    c.damage(data);
    const std::string error = CheckCopy();
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
}

TEST(DataChecksExecutable, ADamagedDataFileStopsTheGameWithStatusTwo) {
  TempDir dir;
  const fs::path data = fs::path(dir.path()) / "data";
  fs::copy(kShipped, data, fs::copy_options::recursive);
  json j = Read(data / "levels.json");
  // -9 is below the 0.1 that the message gives as the lowest speed.
  j["normalDifficulty"][0]["normalSpeed"] = -9;
  Write(data / "levels.json", j);
  const ExeResult r = RunQuelmar("--headless --frames 5 --data-dir " + dir.path(),
                                 "QUELMAR_ASSETS=" + data.string());
  // Wrong flags end with status 2 as well, so the message is checked too, to show that the data
  // stopped the game.
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("levels.json: normalDifficulty[0].normalSpeed: expected 0.1 to 100"),
            std::string::npos)
      << r.output;
}

}  // namespace
