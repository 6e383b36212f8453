/*
 * Checks clips built from JSON recipes, both those loaded by name and those passed in as parsed
 * JSON. Load must hand back the same clip for a repeated name, while FromRecipe gives a clip of
 * its own for each call, or null and an error text when the recipe is bad. The tests use no
 * engine, so loading and synthesis have to work without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using namespace engine;
using nlohmann::json;

TEST(AudioClipRecipes, StarterSetLoadsAsAudibleClips) {
  struct Case {
    const char* name;
    float minLength, maxLength;
  } cases[] = {
      {"click", 0.01f, 0.1f},
      {"coin", 0.1f, 0.5f},
      {"jump", 0.1f, 0.5f},
      {"hit", 0.1f, 0.5f},
      {"error", 0.2f, 0.6f},
      {"whoosh", 0.2f, 0.8f},
      {"music_menu", 8, 8},
      {"music_run", 4, 4},
      // The creatures' footfalls, calls and bites: short enough to overlap at a run's pace.
      {"footstep", 0.03f, 0.12f},
      {"dino_step", 0.1f, 0.3f},
      {"dino_snort", 0.2f, 0.6f},
      {"dino_roar", 0.8f, 2.0f},
      {"dino_bite", 0.1f, 0.3f},
  };
  for (const Case& c : cases) {
    auto clip = AudioClip::Load(c.name);
    // A missing clip ends the whole test here, because the lines below dereference it.
    ASSERT_NE(clip, nullptr) << c.name;
    // The 1 ms of slack matters for the music entries, whose minimum and maximum are the same
    // length.
    EXPECT_GE(clip->length(), c.minLength - 1e-3f) << c.name;
    EXPECT_LE(clip->length(), c.maxLength + 1e-3f) << c.name;
    int peak = 0;
    // The peak is an int because the magnitude of -32768 is 32768, one more than int16_t can hold.
    for (int16_t s : clip->samples())
      peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << c.name << " is close to silent";
    EXPECT_EQ(AudioClip::Load(c.name), clip) << "a clip loads once";
  }
}

TEST(AudioClipRecipes, SynthesisIsDeterministic) {
  // The noise layer is the one that would differ if synthesis drew on random state left by the
  // call before.
  json recipe = json::parse(R"({"layers":[{"type":"noise","duration":0.1},
                                          {"type":"sweep","from":200,"to":800,"duration":0.1}]})");
  auto a = AudioClip::FromRecipe("a", recipe), b = AudioClip::FromRecipe("b", recipe);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->samples(), b->samples());
  // The id belongs to the clip and not to its content, so equal samples still get different ids.
  EXPECT_NE(a->id(), b->id());
}

TEST(AudioClipRecipes, BadRecipesAreRefusedNamingTheField) {
  struct Case {
    const char* recipe;
    const char* mentions;
  } cases[] = {
      {R"([1, 2])", "not an object"},
      {R"({})", "layers"},
      {R"({"layers":[{"type":"buzz","duration":1}]})", "layers[0].type"},
      {R"({"layers":[{"type":"tone","duration":-1}]})", "layers[0].duration"},
      {R"({"layers":[{"type":"tone"}]})", "layers[0].duration is missing"},
      {R"({"layers":[{"type":"tone","duration":1,"freq":20000}]})", "layers[0].freq"},
      {R"({"layers":[{"type":"tone","duration":1,"wave":"pulse"}]})", "layers[0].wave"},
      {R"({"layers":[{"type":"tone","start":25,"duration":20}]})", "beyond"},
      {R"({"sampleRate":1000000,"layers":[{"type":"tone","duration":1}]})", "sampleRate"},
      {R"({"layers":[{"type":"notes","notes":["C4","H2"]}]})", "layers[0].notes[1]"},
      {R"({"layers":[{"type":"tone","duration":"long"}]})", "layers[0].duration"},
      {R"({"layers":[{"type":"tone","duration":1,"envelope":{"sustain":2}}]})", "envelope.sustain"},
  };
  // The expected text may stand anywhere in the error. Indexes in the paths count from zero, so
  // the bad second note "H2" is layers[0].notes[1].
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(AudioClip::FromRecipe("bad", json::parse(c.recipe), &error), nullptr) << c.recipe;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.recipe << " gave: " << error;
  }
}

TEST(AudioClipRecipes, MissingRecipeIsLoggedAndGivesNoClip) {
  Log::SetQuiet(true);
  Log::ResetCounts();
  // Contains is asked while the log is still quiet, so quiet must not stop messages from being
  // recorded.
  EXPECT_EQ(AudioClip::Load("no_such_sound"), nullptr);
  EXPECT_TRUE(Log::Contains("no_such_sound"));
  Log::SetQuiet(false);
}
