// The executable on a data folder it cannot write: the save is read as it stands, the player is
// told that nothing will be saved, a damaged service file is left as it was, and the log that
// cannot be opened is reported on stderr.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ExeRunner.h"
#include "engine/core/Log.h"
#include "engine/storage/TypedStore.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DataFolderTest, AReadOnlyFolderShowsTheSaveAsItIsAndSaysNothingWillBeSaved) {
  TempDir dir;
  const std::string data = dir.File("data"), out = dir.File("out");
  fs::create_directories(data);
  fs::create_directories(out);
  {
    engine::TypedStore save(data + "/progress.db");
    save.SetInt("it_c", 4321);
    save.SetInt("st_tdr", 900);
    ASSERT_TRUE(save.Save());
  }
  const std::string damagedCloud = "not a database, a torn write of one" + std::string(4096, 'x');
  WriteText(data + "/cloud.db", damagedCloud);
  const std::string save = ReadBytes(data + "/progress.db");
  // Root writes anywhere: the game then runs as an ordinary user who may only read the folder.
  const bool root = geteuid() == 0;
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::replace);
  fs::permissions(out, fs::perms::all, fs::perm_options::replace);
  fs::permissions(data,
                  fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::replace);
  const std::string dump = out + "/state.json";
  const ExeResult r =
      RunQuelmar("--headless --mute --frames 60 --data-dir " + data + " --dump-state " + dump, "",
                 root ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "");
  fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json state = ReadJson(dump);
  ASSERT_TRUE(state.is_object()) << r.output;
  EXPECT_EQ(state["store"]["it_c"], 4321) << r.output;
  EXPECT_EQ(state["store"]["st_tdr"], 900);
  EXPECT_NE(r.output.find("nothing will be saved"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("quelmar.log cannot be opened"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("cannot be moved aside"), std::string::npos) << r.output;
  // Nothing in the folder changed, the damaged file included.
  EXPECT_EQ(ReadBytes(data + "/progress.db"), save);
  EXPECT_EQ(ReadBytes(data + "/cloud.db"), damagedCloud);
  EXPECT_FALSE(fs::exists(data + "/quelmar.log"));
}

}  // namespace
