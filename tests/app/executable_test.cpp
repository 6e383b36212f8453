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

TEST(ExecutableTest, HeadlessFramesWriteAValidStateDump) {
  TempDir dir;
  const std::string dump = dir.File("state.json");
  const ExeResult r =
      RunQuelmar("--headless --frames 10 --data-dir " + dir.path() + " --dump-state " + dump);
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json j = ReadJson(dump);
  ASSERT_TRUE(j.is_object()) << r.output;
  EXPECT_EQ(j["frame"], 10);
  for (const char* key : {"scene", "frame", "gameTime", "realTime", "settings", "store", "game"})
    EXPECT_TRUE(j.contains(key)) << key;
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
  EXPECT_LT(j["realTime"].get<double>(), 1.0);
}

TEST(ExecutableTest, WrongFlagsExitTwoWithAMessage) {
  for (const char* args : {"--bogus", "--frames", "--frames ten", "--size 10", "--seed -3",
                           "--seconds 1 --frames 2", "--screenshot shot.png"}) {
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
  WriteText(dir.File("tap.txt"),
            "7.0 tap MenuOverlay/PanelWhatsNew/Content/Card/Fill/ButtonOk\n"
            "7.4 tap MenuCanvas/ZoneScreen/Content/ButtonPlay\n"
            "14.0 tap CanvasGameplay/Hud/Pause\n");
  const std::string dump = dir.File("state.json");
  const ExeResult r = RunQuelmar("--headless --seconds 14.5 --data-dir " + dir.path() +
                                 " --input " + dir.File("tap.txt") + " --dump-state " + dump);
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json j = ReadJson(dump);
  EXPECT_EQ(j["scene"], "2_QM_GamePlay");
  EXPECT_EQ(j["timeScale"], 0.0);
}
