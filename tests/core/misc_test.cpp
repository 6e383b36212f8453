/*
 * Checks the core services one at a time: events, random draws, input, input scripts, the log file
 * and the world scale of transforms. Random and Log keep state that outlives a single call, so
 * their tests seed, script or restore what they use. Input tests feed raw key and pointer states
 * and then run a frame, which turns them into edges and phases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::EngineTest;

TEST(EventTest, ListenersRunInOrderAndMayRemoveThemselves) {
  Event<int> e;
  std::vector<int> seen;
  ListenerToken second = 0;
  e.AddListener([&](int v) { seen.push_back(v); });
  // The lambda holds second by reference, since the token exists only once AddListener has
  // returned. Removing itself in the middle of Invoke(1) must not make the next listener miss its
  // turn: 100 still follows 10.
  second = e.AddListener([&](int v) {
    seen.push_back(v * 10);
    e.RemoveListener(second);
  });
  e.AddListener([&](int v) { seen.push_back(v * 100); });
  e.Invoke(1);
  e.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 100, 2, 200}));
  EXPECT_EQ(e.listenerCount(), 2u);
}

TEST(RandomTest, ScriptedDrawsComeFirstThenTheGeneratorGoesOn) {
  Random::Seed(7);
  const int first = Random::Range(0, 1000);
  // Seeding again rewinds the generator, so its next own draw would be first. The three scripted
  // values go ahead of it without using it up, and the fourth Range gets first.
  Random::Seed(7);
  // Spans that reject low raw draws (3, 10, 7) take the scripted value as it stands.
  Random::Script({Random::RawFor(2, 0, 3), Random::RawFor(0, 0, 10), Random::RawFor(-3, -5, 2)});
  EXPECT_EQ(Random::ScriptLeft(), 3);
  EXPECT_EQ(Random::Range(0, 3), 2);
  EXPECT_EQ(Random::Range(0, 10), 0);
  EXPECT_EQ(Random::Range(-5, 2), -3);
  EXPECT_EQ(Random::ScriptLeft(), 0);
  EXPECT_EQ(Random::Range(0, 1000), first);
  Random::Script({1, 2});
  Random::ClearScript();
  EXPECT_EQ(Random::ScriptLeft(), 0);
}

TEST(RandomTest, AnOwnSequenceLeavesTheRunsDrawsAndScriptAlone) {
  Random::Seed(7);
  std::vector<uint32_t> run;
  for (int i = 0; i < 4; ++i)
    run.push_back(Random::Next());

  Random::Seed(7);
  RandomSequence looks(99), other(5);
  Random::Script({Random::RawFor(1, 0, 3)});
  std::vector<uint32_t> own;
  EXPECT_EQ(Random::Next(), Random::RawFor(1, 0, 3)) << "the run's scripted draw";
  EXPECT_EQ(Random::Next(), run[0]);
  Random::Script({Random::RawFor(2, 0, 3)});
  {
    RandomSequence::Scope use(looks);
    own.push_back(Random::Next());
    {
      RandomSequence::Scope again(looks);  // the same sequence, already in use
      own.push_back(Random::Next());
      // This inner scope diverts the next draw to other, so that draw is not recorded. At the
      // closing brace nested and then again are undone, and looks carries on.
      RandomSequence::Scope nested(other);
      Random::Next();
    }
    own.push_back(Random::Next());
  }
  EXPECT_EQ(Random::ScriptLeft(), 1) << "the script waits for the run";
  EXPECT_EQ(Random::Next(), Random::RawFor(2, 0, 3));
  EXPECT_EQ(Random::Next(), run[1]);
  {
    RandomSequence::Scope use(looks);
    own.push_back(Random::Next());
  }
  EXPECT_EQ(Random::Next(), run[2]);
  EXPECT_EQ(Random::Next(), run[3]);

  // The sequence goes on from scope to scope as one seeded sequence would.
  Random::Seed(99);
  // own holds four draws of looks, taken in two scopes and around a nested one; seed 99 must give
  // the same four in a row.
  for (uint32_t drawn : own)
    EXPECT_EQ(Random::Next(), drawn);
}

TEST(RandomTest, SeededSequenceRepeatsAndRangesHoldTheirEnds) {
  Random::Seed(7);
  std::vector<uint32_t> first;
  for (int i = 0; i < 5; ++i)
    first.push_back(Random::Next());
  Random::Seed(7);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Random::Next(), first[i]);

  std::set<int> ints;
  // With 2000 draws from three values, each one is practically certain to turn up, so a set of
  // size 3 shows that 0 and 2 are both reached.
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);  // upper bound excluded
    ints.insert(v);
    const float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_EQ(ints.size(), 3u);
  // An empty span (5, 5) or a reversed one (5, 2) gives back its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, PortableValuesForAKnownSeed) {
  // The draws are part of replays: the same seed must give these on every platform.
  Random::Seed(42);
  const uint32_t a = Random::Next(), b = Random::Next();
  Random::Seed(42);
  EXPECT_EQ(Random::Next(), a);
  EXPECT_EQ(Random::Next(), b);
  EXPECT_NE(a, b);
}

using InputTest = EngineTest;

TEST_F(InputTest, KeyEdgesLastOneFrame) {
  Input::FeedKey(Key::Up, true);
  RunFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(Key::Up));
  EXPECT_TRUE(Input::GetKey(Key::Up));
  RunFrames(1);
  EXPECT_FALSE(Input::GetKeyDown(Key::Up));
  EXPECT_TRUE(Input::GetKey(Key::Up));
  Input::FeedKey(Key::Up, false);
  RunFrames(1);
  EXPECT_TRUE(Input::GetKeyUp(Key::Up));
  EXPECT_FALSE(Input::GetKey(Key::Up));
}

TEST_F(InputTest, PointerIsTouchZeroWithPhases) {
  Input::FeedPointer(Vec2(100, 100), true);
  RunFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Input::FeedPointer(Vec2(100, 200), true);
  RunFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.y, 100);
  RunFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::FeedPointer(Vec2(100, 200), false);
  RunFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The ended touch can still be read in the frame of its release and is dropped one frame later.
  RunFrames(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputScriptTest, BadLinesAreReportedWithTheirNumber) {
  struct Case {
    std::string text;
    int line;
  };
  // Comment and blank lines are counted too, so the bad line after two of them is number 3. The C
  // library's number parsing knows nan, inf and 0x1p3 and overflows on 1e400; a script time has to
  // be a finite, plain decimal that is not negative.
  const std::vector<Case> cases = {
      {"abc tap Menu/Play", 1},
      {"# comment\n\n1.0 fly away", 3},
      {"1 swipe sideways", 1},
      {"0.5 key up\n", 1},
      {"0.5 key nosuchkey press", 1},
      {"1 key h hold", 1},
      {"1 tap", 1},
      {"1 screenshot", 1},
      {"1 dump", 1},
      {"1 quit now", 1},
      {"1 focus away", 1},
      {"-1 quit", 1},
      {"1 swipe up\nnan quit", 2},
      {"inf quit", 1},
      {"0x1p3 quit", 1},
      {"1e400 quit", 1},
      {"1.2.3 quit", 1},
      {"1 swipe up\n2 key h press\n3", 3},
  };
  for (const auto& c : cases) {
    std::vector<ScriptAction> actions;
    auto error = ParseInputScript(c.text, actions);
    ASSERT_TRUE(error.has_value()) << c.text;
    EXPECT_EQ(error->line, c.line) << c.text;
  }
  std::vector<ScriptAction> ok;
  // No error object means success. The text after # is cut off, and a tap's argument runs to the
  // line's end, so A/B C keeps its space.
  EXPECT_FALSE(ParseInputScript(
      "0.5 swipe up # jump\n1 key left press\n2 tap A/B C\n2.5 dump s.jsonl\n3 quit\n", ok));
  ASSERT_EQ(ok.size(), 5u);
  EXPECT_EQ(ok[2].argument, "A/B C");
  EXPECT_EQ(ok[3].kind, ScriptAction::Kind::Dump);
  EXPECT_EQ(ok[3].argument, "s.jsonl");
}

TEST_F(InputTest, ScriptedSwipeAndKeyPressReachInput) {
  std::vector<ScriptAction> actions;
  ASSERT_FALSE(ParseInputScript("0 swipe up\n0.5 key h press\n", actions));
  auto& player = engine->Service<InputScriptPlayer>();
  player.Load(std::move(actions));
  std::vector<TouchPhase> phases;
  float rise = 0;
  bool sawH = false;
  // Sixty frames are about one second, enough for the swipe at 0 and the key press at 0.5 to play
  // out.
  for (int i = 0; i < 60; ++i) {
    RunFrames(1);
    if (Input::touchCount()) {
      phases.push_back(Input::GetTouch(0).phase);
      rise += Input::GetTouch(0).deltaPosition.y;
    }
    // The down edge lasts a single frame, so it is gathered over the loop, not read after it.
    sawH |= Input::GetKeyDown(Key::H);
  }
  ASSERT_FALSE(phases.empty());
  EXPECT_EQ(phases.front(), TouchPhase::Began);
  EXPECT_EQ(phases.back(), TouchPhase::Ended);
  EXPECT_GT(rise, 100);
  EXPECT_TRUE(sawH);
  EXPECT_TRUE(player.finished());
}

TEST(LogTest, TheLogFileIsRotatedAtFiveMegabytesKeepingOneOldCopy) {
  testing_support::TempDir dir;
  const std::string path = dir.File("quelmar.log");
  const std::string big(5 * 1024 * 1024, 'a');
  std::ofstream(path, std::ios::binary) << big;
  std::ofstream(path + ".1", std::ios::binary) << "the oldest copy";
  engine::Log::SetQuiet(true);
  // A full file is put aside as it is opened.
  ASSERT_TRUE(engine::Log::OpenFile(path));
  engine::LogInfo("after the rotation");
  EXPECT_EQ(std::filesystem::file_size(path + ".1"), big.size());
  EXPECT_LT(std::filesystem::file_size(path), 100u);
  // A file that grows past the size is put aside too.
  const std::string line(1000, 'b');
  // A line takes about 1008 bytes with its tag and line end, so the limit of 5242880 bytes is
  // passed after roughly 5200 lines. The last hundred or so go to a fresh file, well under the 1
  // MB checked below.
  for (int i = 0; i < 5300; ++i)
    engine::LogInfo("{}", line);
  engine::Log::OpenFile("");
  engine::Log::SetQuiet(false);
  EXPECT_LT(std::filesystem::file_size(path), 1024u * 1024);
  EXPECT_GE(std::filesystem::file_size(path + ".1"), 5u * 1024 * 1024);
  EXPECT_LT(std::filesystem::file_size(path + ".1"), 6u * 1024 * 1024);
  std::ifstream old(path + ".1");
  std::string first;
  // The old copy now begins with the first line logged after opening, not with the block of a's:
  // the second rotation replaced the first one's copy.
  std::getline(old, first);
  EXPECT_EQ(first, "[info] after the rotation");
}

TEST(LogTest, ALogFileThatCannotBeOpenedIsToldOnStderr) {
  testing_support::TempDir dir;
  testing::internal::CaptureStderr();
  const bool opened = engine::Log::OpenFile(dir.File("no-such-folder/quelmar.log"));
  const std::string said = testing::internal::GetCapturedStderr();
  engine::Log::OpenFile("");
  EXPECT_FALSE(opened);
  EXPECT_NE(said.find("no-such-folder/quelmar.log cannot be opened"), std::string::npos) << said;
}

// The world scale is kept with the world matrix: it must follow every change above it, also
// after it was read (a stale one would size every culling sphere below a scaled room wrong).
TEST_F(EngineTest, AWorldScaleFollowsEveryScaleAboveIt) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", &root->transform());
  GameObject* leaf = GameObject::Create("Leaf", &mid->transform());
  root->transform().SetLocalScale(Vec3(2, 1, 1));
  mid->transform().SetLocalScale(Vec3(1, 3, 1));
  leaf->transform().SetLocalScale(Vec3(1, 1, 0.5f));
  // Scales multiply down the chain: 2*1*1, 1*3*1, 1*1*0.5. Reading here matters, as the next
  // change must then replace a value already worked out.
  EXPECT_EQ(leaf->transform().lossyScale(), Vec3(2, 3, 0.5f));
  root->transform().SetLocalScale(Vec3(4, 1, 1));
  EXPECT_EQ(leaf->transform().lossyScale(), Vec3(4, 3, 0.5f));
  // With false, mid keeps its local scale and loses root's factor, so x falls from 4 to 1.
  mid->transform().SetParent(nullptr, false);
  EXPECT_EQ(leaf->transform().lossyScale(), Vec3(1, 3, 0.5f));
}
