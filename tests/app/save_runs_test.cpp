#include <gtest/gtest.h>

#include <filesystem>

#include "ExeRunner.h"
#include "engine/core/Paths.h"
#include "engine/storage/TypedStore.h"
#include "support/TestEngine.h"

using testing_support::TempDir;

// Two runs on one data folder: the first carries the old save keys over and quits (the store
// saves itself), the second reads the carried values back.
TEST(SaveRunsTest, ValuesWrittenByOneRunAreReadByTheNext) {
  TempDir dir;
  {
    engine::TypedStore old(dir.File("progress.db"));
    old.SetInt("qm1glob_items_coins", 1234);
    old.SetInt("qm1glob_stats_total_distance_runned", 5000);
    old.SetString("qm1glob_chars_play_with", "goat");
    ASSERT_TRUE(old.Save());
  }
  const std::string args = "--headless --seconds 1 --data-dir " + dir.path();
  ASSERT_EQ(RunQuelmar(args).status, 0);
  const ExeResult second = RunQuelmar(args + " --dump-state " + dir.File("state.json"));
  ASSERT_EQ(second.status, 0) << second.output;
  const nlohmann::json store = ReadJson(dir.File("state.json"))["store"];
  EXPECT_EQ(store["it_c"], 1234);
  EXPECT_EQ(store["st_tdr"], 5000);
  EXPECT_EQ(store["pw_c"], "goat");
  EXPECT_EQ(store["pl_ow_goat"], true);  // the start values are stored too
}

TEST(SaveRunsTest, ABadCatalogueFileStopsWithItsNameAndField) {
  TempDir dir;
  const std::string assets = dir.File("assets");
  std::filesystem::copy(engine::Paths::sourceAssetsDir(), assets,
                        std::filesystem::copy_options::recursive);
  // The first character's price becomes text.
  nlohmann::json players = ReadJson(assets + "/players.json");
  players["players"][0]["playerPrice"] = "free";
  WriteText(assets + "/players.json", players.dump());
  const ExeResult bad =
      RunQuelmar("--headless --frames 2 --data-dir " + dir.File("d"), "QUELMAR_ASSETS=" + assets);
  EXPECT_EQ(bad.status, 2) << bad.output;
  EXPECT_NE(bad.output.find("players.json"), std::string::npos) << bad.output;
  EXPECT_NE(bad.output.find("playerPrice"), std::string::npos) << bad.output;
}
