/*
 * Runs the real executable as a child process and judges it by its exit status, its output and the
 * files it leaves. Runs that play the game use temporary data folders, so no save carries over
 * between tests. Input goes in as flags and timed script lines; results come back mostly as a JSON
 * state dump, read once the process has ended. Status 0 means a completed run and 2 a refused flag
 * or script.
 */
#include <gtest/gtest.h>

#include "ExeRunner.h"
#include "support/TestEngine.h"

using testing_support::TempDir;

TEST(ExecutableTest, BadInputScriptLineExitsTwoWithItsLineNumber) {
  TempDir dir;
  WriteText(dir.File("bad.txt"), "# a comment\n0.5 swipe up\n1.0 jump now\n");
  const ExeResult r =
      RunQuelmar("--headless --data-dir " + dir.path() + " --input " + dir.File("bad.txt"));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("bad.txt:3"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("jump"), std::string::npos) << r.output;
}

TEST(ExecutableTest, BadScriptTimesAndAScriptFolderExitTwoNamingTheLine) {
  TempDir dir;
  struct Case {
    std::string script, expected;
  };
  // C number parsing accepts nan, inf and hexadecimal, and 1e400 overflows a double (the largest
  // is about 1.8e308). All of them must be refused as times, each on the line where it stands.
  const std::vector<Case> cases = {
      {"0.5 swipe up\nnan quit\n", "times.txt:2"},
      {"inf quit\n", "times.txt:1"},
      {"# ok\n1 swipe up\n0x10 quit\n", "times.txt:3"},
      {"1e400 quit\n", "times.txt:1"},
  };
  for (const auto& c : cases) {
    WriteText(dir.File("times.txt"), c.script);
    const ExeResult r = RunQuelmar("--headless --seconds 1 --data-dir " + dir.path() + " --input " +
                                   dir.File("times.txt"));
    EXPECT_EQ(r.status, 2) << c.script << r.output;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.script << r.output;
  }
  const ExeResult folder =
      RunQuelmar("--headless --seconds 1 --data-dir " + dir.path() + " --input " + dir.path());
  EXPECT_EQ(folder.status, 2) << folder.output;
  EXPECT_NE(folder.output.find("is a folder"), std::string::npos) << folder.output;
}

TEST(ExecutableTest, HeadlessFramesWriteAValidStateDump) {
  TempDir dir;
  const std::string dump = dir.File("state.json");
  const ExeResult r =
      RunQuelmar("--headless --frames 10 --data-dir " + dir.path() + " --dump-state " + dump);
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json j = ReadJson(dump);
  // ReadJson gives a discarded value for a missing or broken file instead of throwing, so this
  // must hold before members are read.
  ASSERT_TRUE(j.is_object()) << r.output;
  EXPECT_EQ(j["frame"], 10);
  for (const char* key : {"scene", "frame", "gameTime", "realTime", "settings", "store", "game"})
    EXPECT_TRUE(j.contains(key)) << key;
  // Headless time advances by 1/60 s a frame, so 10 frames make about 0.1667 s however long the
  // process really took.
  EXPECT_NEAR(j["realTime"].get<double>(), 10.0 / 60, 1e-4);
  EXPECT_TRUE(j["settings"].is_object());
  EXPECT_TRUE(j["store"].is_object());
}

TEST(ExecutableTest, ScriptQuitEndsTheRunEarly) {
  TempDir dir;
  WriteText(dir.File("quit.txt"), "0.5 quit\n");
  const std::string dump = dir.File("state.json");
  const ExeResult r = RunQuelmar("--headless --seconds 10 --data-dir " + dir.path() + " --input " +
                                 dir.File("quit.txt") + " --dump-state " + dump);
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json j = ReadJson(dump);
  // The script quits at 0.5 s of the 10 s asked for; the bound of 1 s leaves room for the frames
  // around the quit.
  EXPECT_LT(j["realTime"].get<double>(), 1.0);
}

TEST(ExecutableTest, WrongFlagsExitTwoWithAMessage) {
  // Covers an unknown flag, missing and malformed values, two run lengths at once, a screenshot
  // without a time, and numbers that parse but are not finite or are too large.
  for (const char* args :
       {"--bogus", "--frames", "--frames ten", "--size 10", "--seed -3", "--seconds 1 --frames 2",
        "--screenshot shot.png", "--seconds nan", "--seconds inf", "--seconds -inf",
        "--seconds 1e300", "--seconds 0x10", "--screenshot a.png@nan"}) {
    const ExeResult r = RunQuelmar(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.output.find("quelmar:"), std::string::npos) << args;
  }
  EXPECT_EQ(RunQuelmar("--version").status, 0);
  const ExeResult help = RunQuelmar("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--dump-state"), std::string::npos);
}

TEST(ExecutableTest, AScriptedTapPressesAButtonByItsPath) {
  // The intro and the loading screen lead to the menu, whose Play leads to the run; the run's
  // pause button stops game time.
  TempDir dir;
  // kMenuToRun ends at 7.40 s, so 14.0 leaves time for the run to open and keeps the lines in time
  // order. The run ends half a second later, still paused.
  WriteText(dir.File("tap.txt"), kMenuToRun + "14.0 tap CanvasGameplay/Hud/Pause\n");
  const std::string dump = dir.File("state.json");
  const ExeResult r = RunQuelmar("--headless --seconds 14.5 --data-dir " + dir.path() +
                                 " --input " + dir.File("tap.txt") + " --dump-state " + dump);
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json j = ReadJson(dump);
  EXPECT_EQ(j["scene"], "2_QM_GamePlay");
  // The scene shows that the menu taps arrived; a time scale of 0 shows that the pause tap did.
  EXPECT_EQ(j["timeScale"], 0.0);
}

namespace {

// The seed a launch logged, or an empty text.
std::string LoggedSeed(const std::string& output) {
  const std::string mark = "Random seed ";
  const size_t at = output.find(mark);
  if (at == std::string::npos) return "";
  const size_t from = at + mark.size();
  // Takes the text up to the next space. With no space after it, the count becomes huge and substr
  // stops at the end of the output.
  return output.substr(from, output.find(' ', from) - from);
}

}  // namespace

TEST(ExecutableTest, WithoutASeedEachLaunchHasItsOwnRunAndLogsTheSeedThatReplaysIt) {
  TempDir a, b, replay;
  // Ends with the flag that takes a file, so each launch must append its dump path first.
  const std::string args = "--headless --mute --seconds 30 --dump-state ";
  const ExeResult first = RunQuelmar(args + a.File("s.json") + " --data-dir " + a.path());
  const ExeResult second = RunQuelmar(args + b.File("s.json") + " --data-dir " + b.path());
  ASSERT_EQ(first.status, 0) << first.output;
  ASSERT_EQ(second.status, 0) << second.output;
  const std::string seed = LoggedSeed(first.output);
  // An empty seed would leave --seed without a value in the replay below.
  ASSERT_FALSE(seed.empty()) << first.output;
  EXPECT_NE(seed, LoggedSeed(second.output));

  const ExeResult again =
      RunQuelmar(args + replay.File("s.json") + " --data-dir " + replay.path() + " --seed " + seed);
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(LoggedSeed(again.output), seed);
  const nlohmann::json original = ReadJson(a.File("s.json")),
                       replayed = ReadJson(replay.File("s.json"));
  ASSERT_TRUE(original.is_object());
  // Only the game and store parts are compared, from a third, fresh folder, so that the seed alone
  // must bring about the same outcome.
  EXPECT_EQ(original["game"], replayed["game"]);
  EXPECT_EQ(original["store"], replayed["store"]);
}

TEST(ExecutableTest, AScreenshotWithNoThreeDViewSavesWhatTheScreenShows) {
  // The intro draws no 3D view; its first frame is asked for before anything else is drawn.
  TempDir dir;
  const std::string shot = dir.File("intro.png");
  const ExeResult r = RunQuelmar("--headless --mute --seconds 0.5 --data-dir " + dir.path() +
                                 " --screenshot " + shot + "@0.05 --size 320x200");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("not taken"), std::string::npos) << r.output;
  std::ifstream png(shot, std::ios::binary);
  ASSERT_TRUE(png.good()) << r.output;
  // A PNG starts with an 8-byte signature whose bytes 1 to 3 spell PNG. The header chunk's length
  // and type follow, then the width at byte 16 and the height at byte 20, so 24 bytes are enough.
  char header[24] = {};
  png.read(header, sizeof header);
  EXPECT_EQ(std::string(header + 1, 3), "PNG");
  // PNG stores numbers with the high byte first: 320 is 0, 0, 1, 64, that is 256 + 64. The bytes
  // are read as unsigned because 200 in a signed char would come out as -56.
  auto be32 = [&](int at) {
    const auto* b = reinterpret_cast<const unsigned char*>(header + at);
    return (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
  };
  EXPECT_EQ(be32(16), 320);  // the whole window
  EXPECT_EQ(be32(20), 200);
}
