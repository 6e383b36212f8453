/*
 * Loads the character and zone catalogue from its two JSON files and checks the result for good
 * data and the error text for bad data. The fixture parses the game's own files, lets a case
 * change the parsed copies, writes them to a folder of the test and runs the real loader there.
 * Error cases look for part of a message that gives the field's path and the reason, mostly with
 * the file name in front. Since each case starts from the real data, one change is the sole cause
 * of its failure.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "FoundationFixture.h"
#include "engine/core/Paths.h"
#include "game/foundation/CatalogueAssets.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Meant for the game's own files: a missing or malformed one makes json::parse throw, which fails
// the test instead of returning an empty value.
json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

class Catalogue : public FoundationTest {
 protected:
  fs::path source = fs::path(engine::Paths::sourceAssetsDir());
  // Copies the game's catalogue into a folder, lets a test damage it, and loads it.
  bool LoadDamaged(const std::function<void(json& players, json& zones)>& damage,
                   std::string& error, const char* rawPlayers = nullptr) {
    fs::path dir = dataDir.File("catalogue");
    fs::create_directories(dir);
    // Both files are read again on every call, so one case's damage does not reach the next.
    json players = ReadJson(source / "players.json");
    json zones = ReadJson(source / "zones.json");
    damage(players, zones);
    // When rawPlayers is given it replaces the whole text, which allows content that is not JSON
    // at all. The stream is a temporary, so the file is flushed and closed at the end of this
    // statement, before Load opens it.
    std::ofstream(dir / "players.json") << (rawPlayers ? std::string(rawPlayers) : players.dump());
    std::ofstream(dir / "zones.json") << zones.dump();
    // The loaded data is dropped; callers get the success flag and the error text.
    CatalogueAssets out;
    return CatalogueAssets::Load(dir.string(), out, error);
  }
};

TEST_F(Catalogue, TheGamesDataLoadsWithEveryIdInOrder) {
  CatalogueAssets c;
  std::string error;
  ASSERT_TRUE(CatalogueAssets::Load(source.string(), c, error)) << error;
  ASSERT_EQ(c.players.size(), 10u);
  // Position matters as well as presence: entry i must carry the i-th id of the fixed list.
  for (size_t i = 0; i < 10; ++i)
    EXPECT_EQ(c.players[i].playerID, CatalogueAssets::kPlayerIds[i]);
  ASSERT_EQ(c.zones.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(c.zones[i].zoneID, CatalogueAssets::kZoneIds[i]);
    // In the shipped file a zone's order equals its index, so the orders run from 0 to 4 without
    // gaps.
    EXPECT_EQ(c.zones[i].zoneOrder, int(i));
    // A fence has 3 left, 4 middle and 3 right parts, and each part has its own price.
    EXPECT_EQ(c.zones[i].zonePriceLeft.size(), 3u);
    EXPECT_EQ(c.zones[i].zonePrice.size(), 4u);
    EXPECT_EQ(c.zones[i].zonePriceRight.size(), 3u);
  }
  const PlayersSO* mira = c.FindPlayer("mira");
  ASSERT_TRUE(mira);
  EXPECT_EQ(mira->playerType, PlayerType::Human);
  // Humans carry four pieces of gear and no skins here; the gear case below shows the opposite
  // rule for an animal.
  EXPECT_TRUE(mira->array_skinsData.empty());
  EXPECT_EQ(mira->array_assetsData.size(), 4u);
  // The goat is the starting character, so it must cost nothing and need no level.
  EXPECT_EQ(c.FindPlayer("goat")->playerPrice, 0);
  EXPECT_EQ(c.FindPlayer("goat")->levelForPurchase, 0);
}

TEST_F(Catalogue, ABadFileNamesTheFileAndTheField) {
  // Each row holds a label, one change and the text the error must contain. The two large prices
  // fail differently: 1e12 is stored as a floating-point number and is refused as a non-integer,
  // while 5000000000 is an integer and fails the range. Cut to 32 bits it would become 705032704
  // and pass, so the range has to be checked on the wide value.
  const struct {
    const char* what;
    std::function<void(json&, json&)> damage;
    const char* expected;
  } cases[] = {
      {"price as text", [](json& p, json&) { p["players"][2]["playerPrice"] = "lots"; },
       "players.json: players[2].playerPrice: expected an integer"},
      {"negative price", [](json& p, json&) { p["players"][1]["playerPrice"] = -5; },
       "players.json: players[1].playerPrice: expected 0 to"},
      {"unknown id", [](json& p, json&) { p["players"][0]["playerID"] = "cat"; },
       "players[0].playerID: unknown character \"cat\""},
      {"duplicate id", [](json& p, json&) { p["players"][1]["playerID"] = "goat"; },
       "players[1]: \"goat\" appears twice"},
      {"missing member", [](json& p, json&) { p["players"][4].erase("isFemale"); },
       "players[4].isFemale: missing"},
      {"nine characters", [](json& p, json&) { p["players"].erase(9); },
       "players.json: players: expected 10 elements, found 9"},
      {"gear on an animal",
       [](json& p, json&) {
         // Borrows valid gear from a human, so the entries are well formed and only their place on
         // an animal is wrong.
         p["players"][1]["array_assetsData"] = p["players"][4]["array_assetsData"];
       },
       "players[1].array_assetsData: expected 0 elements"},
      {"bad vector",
       [](json& p, json&) {
         // Two numbers instead of three, so the length is at fault and the message names the whole
         // vector.
         p["players"][3]["hitPointPosition"] = {1, 2};
       },
       "players[3].hitPointPosition: expected an array of 3 numbers"},
      {"huge vector",
       [](json& p, json&) {
         // Here the length is right and one component is too large, so the message goes down to
         // index 1.
         p["players"][5]["colliderNormalSize"] = {1, 1e6, 1};
       },
       "players[5].colliderNormalSize[1]: expected -100 to 100"},
      {"huge price", [](json& p, json&) { p["players"][2]["playerPrice"] = 1e12; },
       "players[2].playerPrice: expected an integer"},
      {"price beyond the largest count",
       [](json& p, json&) { p["players"][2]["playerPrice"] = 5000000000LL; },
       "players[2].playerPrice: expected 0 to 1000000000"},
      {"skin price",
       [](json& p, json&) { p["players"][0]["array_skinsData"][2]["skinPrice"] = 1.5; },
       "players[0].array_skinsData[2].skinPrice: expected an integer"},
      {"kind mismatch", [](json& p, json&) { p["players"][7]["playerType"] = "Animal"; },
       "players[7].playerType: does not match"},
      {"short fence", [](json&, json& z) { z["zones"][2]["zonePrice"].erase(0); },
       "zones.json: zones[2].zonePrice: expected 4 elements, found 3"},
      {"bad currency", [](json&, json& z) { z["zones"][1]["priceTypeRight"][0] = "gems"; },
       "zones[1].priceTypeRight[0]: expected \"coins\" or \"ambars\""},
      {"repeated order", [](json&, json& z) { z["zones"][3]["zoneOrder"] = 1; },
       "zones[3].zoneOrder: repeats"},
      {"order out of range", [](json&, json& z) { z["zones"][3]["zoneOrder"] = 5; },
       "zones[3].zoneOrder: expected 0 to 4"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(LoadDamaged(c.damage, error)) << c.what;
    // A substring is enough, so the wording around the expected part may change without breaking
    // the case.
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
}

TEST_F(Catalogue, CurrenciesAreMatchedWithoutRegardToCase) {
  std::string error;
  EXPECT_TRUE(LoadDamaged(
      [](json&, json& z) {
        // Three entries, to match the side's three parts, so that letter case is the only thing
        // that differs from the shipped form.
        z["zones"][1]["priceTypeLeft"] = {"Coins", "AMBARS", "coins"};
      },
      error))
      << error;
}

TEST_F(Catalogue, AnUnreadableFileIsNamed) {
  std::string error;
  // The damage function does nothing; the cut-off raw text is what breaks the file.
  EXPECT_FALSE(LoadDamaged([](json&, json&) {}, error, "{\"players\": ["));
  EXPECT_NE(error.find("players.json: not valid JSON"), std::string::npos) << error;
  CatalogueAssets out;
  // The folder does not exist, so the error must say the file cannot be read, apart from the case
  // where it is read but does not parse.
  EXPECT_FALSE(CatalogueAssets::Load(dataDir.File("nowhere"), out, error));
  EXPECT_NE(error.find("players.json: cannot be read"), std::string::npos) << error;
}

}  // namespace
