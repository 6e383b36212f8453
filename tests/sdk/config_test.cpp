// The switches' layers: the game's defaults, the data folder's services.json, the command
// line, and code.

#include <fstream>

#include "SdkTest.h"
#include "sdk/ads/FullScreenAd.h"

using namespace sdk;

// Sets the same switches from several layers and checks which one wins: services.json beats the
// defaults, the command line beats the file, and a value set in code beats the file's. It then
// feeds in malformed input and expects a log message while the usable values stay.
TEST_F(SdkTest, LayersOverrideInOrder) {
  EXPECT_TRUE(ServiceConfig::GetBool("ads.fill"));  // the game's default
  EXPECT_EQ(ServiceConfig::GetString("consent.answer"), "accept");
  {
    // The inner block closes the stream, so the whole file is on disk before Reload reads it.
    std::ofstream out(dataDir.File("services.json"));
    out << R"({"ads": {"fill": false, "duration": 7}, "consent": {"answer": "refuse"}})";
  }
  EXPECT_TRUE(ServiceConfig::ApplyCommandLine({"ads.duration=9"}));
  // Reloading after the command line was applied must not undo it: duration stays 9, not the
  // file's 7.
  ServiceConfig::Reload();
  EXPECT_FALSE(ServiceConfig::GetBool("ads.fill"));
  EXPECT_EQ(ServiceConfig::GetInt("ads.duration"), 9);
  EXPECT_EQ(ServiceConfig::GetString("consent.answer"), "refuse");
  ServiceConfig::Set("consent.answer", "accept");
  EXPECT_EQ(ServiceConfig::GetString("consent.answer"), "accept");

  // The command line lasts for later engines of the process.
  Restart();
  EXPECT_EQ(ServiceConfig::GetInt("ads.duration"), 9);
  std::optional<AdError> error;
  // The restarted engine reads the same data folder, so the file's fill of false applies again and
  // the load ends in an error.
  InterstitialAd::Load("unit", {}, [&](auto, auto e) { error = e; });
  RunSeconds(1);
  EXPECT_TRUE(error) << "services.json switched fill off";
}

TEST_F(SdkTest, BadSwitchesAreLoggedAndLoseNothing) {
  struct Case {
    const char* pair;
    bool accepted;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"ads.fill", false, "expects key=value"},
      {"=true", false, "expects key=value"},
      {"ads.fil=false", false, "unknown switch 'ads.fil'"},
      {"ads.rewarded.fill=false", true, ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.pair);
    // Clears earlier messages, so a match can come only from this case.
    engine::Log::ResetCounts();
    EXPECT_EQ(ServiceConfig::ApplyCommandLine({c.pair}), c.accepted);
    if (*c.logged) {
      EXPECT_TRUE(engine::Log::Contains(c.logged));
    }
  }
  // The fallback is true, so false proves the accepted switch was stored.
  EXPECT_FALSE(ServiceConfig::GetBool("ads.rewarded.fill", true));

  ServiceConfig::Set("ads.duration", "soon");
  engine::Log::ResetCounts();
  // Text that is not a number yields the caller's fallback.
  EXPECT_EQ(ServiceConfig::GetFloat("ads.duration", 5), 5);
  EXPECT_TRUE(engine::Log::Contains("is not a number"));

  {
    std::ofstream out(dataDir.File("services.json"));
    out << "{ not json";
  }
  engine::Log::ResetCounts();
  ServiceConfig::Reload();
  EXPECT_TRUE(engine::Log::Contains("services.json is not a JSON object"));
  EXPECT_TRUE(ServiceConfig::GetBool("ads.fill"));
}
