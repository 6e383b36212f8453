// The weather look: one frame late, the last request of a frame wins, no weather twice in a
// row, the day when no weather is enabled, the ambience loop, the rim direction, the flare.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "game/foundation/GameManager.h"
#include "game/scenes/GameManagerTemplate.h"
#include "game/scenes/WorldLook.h"
#include "game/world/LookCompanions.h"
#include "game/world/TimePresets.h"
#include "game/world/myEnvironmentColors.h"
#include "support/TestEngine.h"

namespace {

using engine::Shader;
namespace g = engine::shader_globals;

// Asks the weather look for presets by name or for a random weather, then reads back what was
// applied from the shader globals, the render settings, the ambience source and the GameManager's
// current preset. The manager is spawned before the look, with a frame after each, so a test
// starts with both running. A typical test makes its requests, runs a frame and compares, because
// colours are applied on the frame after the request. The torch test builds its own objects and
// watches them react to the look in force.
class LookTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    gm = engine::Instantiate(scenes::GameManagerPrefab())->GetComponent<GameManager>();
    RunFrames(1);
    looks = BuildWorldLook();
    RunFrames(1);
  }
  // The flags go in the order day, sunset, night. SetGlobalWeather takes no arguments, so the
  // array has to be filled before the call.
  void Enable(bool day, bool sunset, bool night) {
    gm->array_GlobalWeatherValue = {day, sunset, night};
    gm->SetGlobalWeather();
  }
  // Gives an empty name while no preset is current, so a comparison fails plainly instead of
  // following a null reference.
  std::string Current() const {
    return gm->auto_currentTimeSoRef ? gm->auto_currentTimeSoRef->name : "";
  }
  static std::shared_ptr<const TimeSO> Preset(const char* name) {
    return TimePresets::Main().Find(name);
  }
  // One channel stands for the whole tint. That is enough only while the presets being compared
  // differ in blue.
  static float Tint() { return Shader::GetGlobalColor(g::kColorTint).b; }

  GameManager* gm = nullptr;
  WorldLook looks;
};

TEST_F(LookTest, PresetsLoadWithEveryLook) {
  for (const char* name : TimePresets::kRequired) {
    auto p = Preset(name);
    // An ASSERT, because the lines below dereference the preset.
    ASSERT_NE(p, nullptr) << name;
    EXPECT_NE(p->skyMat, nullptr) << name;
    EXPECT_NE(p->cloudsMat, nullptr) << name;
  }
  EXPECT_EQ(Preset("night")->enableMoon, true);
  EXPECT_EQ(Preset("corridor")->acAmbience, nullptr);
}

TEST_F(LookTest, BadWeathersFileNamesTheField) {
  testing_support::TempDir dir;
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"[1]", "is not a JSON object"},
      {R"({"day": {}})", "day.skyMat is missing"},
      {R"({"day": {"skyMat": {"top": [1, 1], "horizon": [1, 1, 1], "bottom": [1, 1, 1],
          "exponent": 1}}})",
       "day.skyMat.top must be a colour"},
  };
  // Every round rewrites the same file, and "w" drops the text of the case before. The file is
  // closed before the load so that the text has reached the disk. In the last case only "top" is
  // short, with two numbers instead of three, so the error can name no other field.
  for (const Case& c : cases) {
    FILE* f = std::fopen(dir.File("weathers.json").c_str(), "w");
    std::fputs(c.text, f);
    std::fclose(f);
    TimePresets out;
    std::string error;
    EXPECT_FALSE(TimePresets::Load(dir.path(), out, error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST_F(LookTest, AppliesOneFrameLaterAndTheLastRequestWins) {
  looks.look->SetCustomColor(Preset("day"));
  RunFrames(1);
  // The day tint is kept as the reference: after two more requests without a frame it must still
  // be the one in force.
  const float day = Tint();
  looks.look->SetCustomColor(Preset("night"));
  // Replaces the night request before any frame has seen it, so only the corridor may show.
  looks.look->SetCustomColor(Preset("corridor"));
  EXPECT_EQ(Tint(), day) << "a look shows no sooner than the next frame";
  RunFrames(1);
  EXPECT_EQ(Tint(), Preset("corridor")->directionalLightColor.b);
  EXPECT_EQ(engine::RenderSettings::skybox(), Preset("corridor")->skyMat);
  EXPECT_EQ(Current(), "corridor");
  EXPECT_FALSE(looks.look->bgSun->activeSelf());
}

TEST_F(LookTest, RandomWeatherNeverRepeatsAndFallsBackToTheDay) {
  struct Case {
    bool day, sunset, night;
    bool alternate;        // consecutive looks must differ
    const char* onlyLook;  // when not empty, every look is this one
  } cases[] = {{true, true, true, true, ""},
               {true, false, true, true, ""},
               {false, true, false, false, "sunset"},
               {false, false, false, false, "day"}};
  // With day and night enabled the looks must swap on every draw. With sunset alone a repeat is
  // allowed, as there is nothing else to draw.
  for (const Case& c : cases) {
    Enable(c.day, c.sunset, c.night);
    std::string last;
    // Twelve draws make a lucky pass unlikely: free, equal draws among three weathers would avoid
    // a repeat in all eleven neighbouring pairs about once in 86 runs, and among two about once in
    // 2048.
    for (int i = 0; i < 12; ++i) {
      looks.look->SetGlobalColor();
      RunFrames(1);
      const std::string now = Current();
      // At draw 0 there is no earlier look in this case, and a comparison with the empty string
      // would prove nothing.
      if (c.alternate && i > 0) {
        EXPECT_NE(now, last) << "draw " << i;
      }
      if (*c.onlyLook) {
        EXPECT_EQ(now, c.onlyLook);
      }
      last = now;
    }
  }
}

TEST_F(LookTest, AmbienceLoopKeepsPlayingAndComesBackAfterASilentLook) {
  auto clip = engine::AudioClip::Load("ambience_day");
  auto withClip = std::make_shared<TimeSO>("a");
  withClip->acAmbience = clip;
  auto silent = std::make_shared<TimeSO>("b");
  // A different preset holding the same clip, which shows that the loop follows the clip and not
  // the preset.
  auto sameClip = std::make_shared<TimeSO>("c");
  sameClip->acAmbience = clip;
  engine::AudioSource* source = looks.ambience;

  looks.look->SetCustomColor(withClip);
  RunFrames(30);
  ASSERT_TRUE(source->isPlaying());
  // Thirty frames put the position well past the start. A restart would leave only about two
  // frames of play at the next check, below this value.
  const float playedFor = source->time();
  looks.look->SetCustomColor(sameClip);
  RunFrames(2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_GE(source->time(), playedFor) << "the same clip plays on without a restart";
  looks.look->SetCustomColor(silent);
  RunFrames(2);
  EXPECT_FALSE(source->isPlaying());
  // The clip is the one heard before the silence, so comparing clips alone would not be enough to
  // start it again.
  looks.look->SetCustomColor(withClip);
  RunFrames(2);
  EXPECT_TRUE(source->isPlaying()) << "the loop comes back after a look without one";
}

TEST_F(LookTest, RimDirectionChangesAtOnce) {
  // No frame is run before the check: unlike the colours, the rim direction does not wait for the
  // next one.
  looks.look->SetRimLight(2);
  EXPECT_EQ(Shader::GetGlobalVector(g::kRimDirection), looks.look->rimLightDirections[2]);
  looks.look->SetRimLight(7);  // logged, nothing changes
  EXPECT_EQ(looks.look->auto_currentRimDirection, looks.look->rimLightDirections[2]);
}

TEST_F(LookTest, FlareBurnsOnlyUnderDarkLooksASecondAfterItIsSwitchedOn) {
  struct Case {
    const char* look;
    bool lit;
  } cases[] = {{"night", true}, {"locked", true}, {"day", false}, {"sunset", false}};
  for (const Case& c : cases) {
    looks.look->SetCustomColor(Preset(c.look));
    RunFrames(1);
    auto* torch = engine::GameObject::Create("Torch");
    auto* light = engine::GameObject::Create("Light", &torch->transform());
    // The torch is off while the flare gets its fields, so the flare is first enabled with all of
    // them set.
    torch->SetActive(false);
    auto* flare = torch->AddComponent<MyFlareFireHelper>();
    flare->pointLightGo = light;
    flare->nightTimeSo = Preset("night");
    flare->levelLockedTimeSo = Preset("locked");
    // The light starts in the opposite state to the expected one, so both outcomes need the flare
    // to act. Under "night" it starts off and must come on; under "day" it starts on and must go
    // off.
    light->SetActive(!c.lit);
    torch->SetActive(true);
    // The two checks fall at 0.9 s and 1.1 s, either side of the one second wait.
    RunSeconds(0.9);
    EXPECT_EQ(light->activeSelf(), !c.lit) << c.look << ": not before the wait";
    RunSeconds(0.2);
    EXPECT_EQ(light->activeSelf(), c.lit) << c.look;
    engine::DestroyImmediate(torch);
  }
  // A day torch stays dark when the look turns to night while it burns on.
  looks.look->SetCustomColor(Preset("day"));
  RunFrames(1);
  auto* torch = engine::GameObject::Create("Torch");
  auto* light = engine::GameObject::Create("Light", &torch->transform());
  auto* flare = torch->AddComponent<MyFlareFireHelper>();
  flare->pointLightGo = light;
  flare->nightTimeSo = Preset("night");
  // Past the wait, so the flare has already decided under the day look before the night is
  // requested.
  RunSeconds(1.2);
  looks.look->SetCustomColor(Preset("night"));
  // Twice the wait, long enough for a second decision to show if the flare made one.
  RunSeconds(2);
  EXPECT_FALSE(light->activeSelf());
}

}  // namespace
