/*
 * Checks the game manager from boot to quit: screen size, plain settings, weather presets,
 * volumes, state dump and the rule of a single manager. Two plain tests come first and cover the
 * arithmetic for the 720 cap and the decibel mapping without booting a manager. The others prepare
 * the fake device or the stored settings, then call Boot, which instantiates a template and runs
 * one frame, and read the results from the manager, the device, the settings or the mixer. That
 * order matters, because start-up reads what was prepared before it.
 */
#include <cmath>

#include "FoundationFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/storage/PlainSettings.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyRandomIntNoRepeat.h"
#include "game/foundation/ResolutionMath.h"

namespace {

using engine::PlainSettings;

class GameManagerTest : public FoundationTest {
 protected:
  // A template like the game's, with the three weather presets and a dinosaur picker.
  engine::Prefab Template(bool testing = false) {
    // The template is a function that fills a new root object, so every Instantiate gets its own
    // manager and picker. The testing flag is captured by value because the function runs after
    // Template has returned.
    return {"GameManager", [testing](engine::GameObject& root) {
              auto* gm = root.AddComponent<GameManager>();
              gm->isTesting = testing;
              // These tester values differ from Auto on purpose, so a test can tell whether
              // start-up reset them or left them alone.
              gm->gameplayMode = GameplayMode::ForceBoss;
              gm->bossDifficulty = BossDifficulty::ForceHard;
              gm->playerToForce = 3;
              gm->bossDinoToForce = 2;
              gm->array_availableTimeSo = {std::make_shared<TimeSO>(TimeSO{"day"}),
                                           std::make_shared<TimeSO>(TimeSO{"sunset"}),
                                           std::make_shared<TimeSO>(TimeSO{"night"})};
              gm->bgDinosWorldRotations = {engine::Vec3(0, 90, 0), engine::Vec3(0, 270, 0)};
              gm->bgDinoRotationNoRepeat = root.AddComponent<MyRandomIntNoRepeat>();
            }};
  }
  // Returns the registered instance and not the object just created. The two differ when a manager
  // already exists, since a second copy destroys itself, so a test that boots twice has to restart
  // the engine in between.
  GameManager* Boot(bool testing = false) {
    engine::Instantiate(Template(testing));
    e->Tick(1.0 / 60);
    return GameManager::instance.get();
  }
  static std::vector<std::string> Names(const GameManager& gm) {
    std::vector<std::string> names;
    for (auto& t : gm.list_timeSoToUse)
      names.push_back(t->name);
    return names;
  }
};

// Width is scaled by 720 / height, and a half goes to the even neighbour. For 2961 x 1440 the
// factor is 0.5, giving 1480.5 and so 1480, while 2963 gives 1481.5 and so 1482. For 1600 x 721
// the width is 1597.78, which becomes 1598. Heights of 720 or less pass through unchanged.
TEST(ResolutionCap, HeightsAboveSevenHundredTwentyAreScaledHalvesToEven) {
  const struct {
    int w, h, cw, ch;
  } cases[] = {{2400, 1080, 1600, 720}, {2961, 1440, 1480, 720}, {2963, 1440, 1482, 720},
               {1600, 721, 1598, 720},  {1280, 720, 1280, 720},  {1280, 721, 1278, 720},
               {800, 600, 800, 600}};
  for (const auto& c : cases) {
    const auto capped = resolution_math::CapTo720(c.w, c.h);
    EXPECT_EQ(capped.x, float(c.cw)) << c.w << "x" << c.h;
    EXPECT_EQ(capped.y, float(c.ch)) << c.w << "x" << c.h;
  }
}

// The mapping is 20 * log10(linear), held between -80 and 0. An input of 0.5 gives -6.0206 and
// 0.0001 gives exactly the floor of -80. Zero, negative and NaN inputs also land on -80, so the
// mixer gets a finite number, and 2 is held at 0 instead of rising to about +6.
TEST(VolumeMapping, LinearVolumeToDecibels) {
  const struct {
    float linear, db;
  } cases[] = {{1, 0},   {0.5f, -6.0206f}, {0.1f, -20}, {0.0001f, -80},
               {0, -80}, {-1, -80},        {2, 0},      {NAN, -80}};
  for (const auto& c : cases) {
    const float db = LinearToDecibels(c.linear, 20);
    EXPECT_TRUE(std::isfinite(db)) << c.linear;
    EXPECT_NEAR(db, c.db, 0.001) << c.linear;
  }
}

TEST_F(GameManagerTest, StartUpCapsTheScreenAndQuitRestoresIt) {
  device->width = 2961;
  device->height = 1440;
  auto* gm = Boot();
  EXPECT_EQ(gm->auto_originalScreenRes, engine::Vec2(2961, 1440));
  EXPECT_EQ(gm->auto_clampedScreenRes, engine::Vec2(1480, 720));
  EXPECT_EQ(gm->auto_currentScreenRes, engine::Vec2(1480, 720));
  EXPECT_EQ(device->width, 1480);
  EXPECT_TRUE(device->fullscreen);
  // Destroying the engine is what triggers the restore. The device can still be read afterwards
  // because the fixture holds its own shared pointer to it.
  e.reset();  // the app quits
  EXPECT_EQ(device->width, 2961);
  EXPECT_EQ(device->height, 1440);
}

TEST_F(GameManagerTest, FirstInstallWritesThePlainSettingDefaults) {
  auto* gm = Boot();
  // The fallback of -1 tells a missing key from a stored 0, so this passes only if start-up really
  // wrote the default.
  EXPECT_EQ(PlainSettings::GetInt("myLOCAL_Controls", -1), 0);
  for (const char* key :
       {"myLOCAL_WeatherGlobal_Day", "myLOCAL_WeatherGlobal_Sunset", "myLOCAL_WeatherGlobal_Night"})
    EXPECT_EQ(PlainSettings::GetInt(key, -1), 1) << key;
  EXPECT_EQ(Names(*gm), (std::vector<std::string>{"day", "sunset", "night"}));
  EXPECT_EQ(gm->estadoActual, EstadosDelJuego::Inicio);
}

TEST_F(GameManagerTest, OnlySunsetEnabledLeavesOnlyTheSunsetPreset) {
  PlainSettings::SetInt("myLOCAL_WeatherGlobal_Day", 0);
  PlainSettings::SetInt("myLOCAL_WeatherGlobal_Night", 0);
  PlainSettings::SetInt("myLOCAL_Controls", 1);
  auto* gm = Boot();
  EXPECT_EQ(Names(*gm), (std::vector<std::string>{"sunset"}));
  // A value that is already stored survives start-up: the defaults fill in missing keys and do not
  // overwrite the 1 set above.
  EXPECT_EQ(PlainSettings::GetInt("myLOCAL_Controls"), 1);
  // The array runs day, sunset, night. SetGlobalWeather rebuilds the list of presets from it and
  // also writes the flags back, which is why the stored sunset value turns from 1 to 0.
  gm->array_GlobalWeatherValue = {1, 0, 1};
  gm->SetGlobalWeather();
  EXPECT_EQ(Names(*gm), (std::vector<std::string>{"day", "night"}));
  EXPECT_EQ(PlainSettings::GetInt("myLOCAL_WeatherGlobal_Sunset", -1), 0);
}

TEST_F(GameManagerTest, TesterSettingsResetUnlessTesting) {
  auto* gm = Boot(false);
  EXPECT_EQ(gm->gameplayMode, GameplayMode::Auto);
  EXPECT_EQ(gm->bossDifficulty, BossDifficulty::Auto);
  // Without testing, only the two modes go back to Auto. The forced player and dinosaur numbers
  // keep the template's values.
  EXPECT_EQ(gm->playerToForce, 3);
  EXPECT_EQ(gm->bossDinoToForce, 2);
  Restart();
  gm = Boot(true);
  EXPECT_EQ(gm->gameplayMode, GameplayMode::ForceBoss);
  EXPECT_EQ(gm->bossDifficulty, BossDifficulty::ForceHard);
}

TEST_F(GameManagerTest, StoredVolumesReachTheMixer) {
  PlainSettings::SetFloat("myLOCAL_Audio_Master", 0.5f);
  PlainSettings::SetFloat("myLOCAL_Audio_Music", 0.0f);
  auto* gm = Boot();
  gm->LoadStartVolume();
  float master = 1, music = 1, sfx = 1;
  ASSERT_TRUE(engine::AudioMixer::GetFloat("volumeMaster", master));
  ASSERT_TRUE(engine::AudioMixer::GetFloat("volumeMusic", music));
  ASSERT_TRUE(engine::AudioMixer::GetFloat("volumeSFX", sfx));
  EXPECT_NEAR(master, -6.02, 0.01);
  // A stored volume of 0 must come out as the -80 floor, since the plain logarithm of 0 has no
  // finite value.
  EXPECT_FLOAT_EQ(music, -80);  // silence, not minus infinity
  EXPECT_FLOAT_EQ(sfx, 0);
  // No SFX volume was stored, so loading falls back to full volume, 0 dB, and writes that 1.0 to
  // the settings.
  EXPECT_FLOAT_EQ(PlainSettings::GetFloat("myLOCAL_Audio_SFX", -1), 1.0f);
  gm->MuteAudio();
  float muted = 0;
  // Muting is read from MasterVolume, a different mixer parameter from the volumeMaster used for
  // the stored volume.
  ASSERT_TRUE(engine::AudioMixer::GetFloat("MasterVolume", muted));
  EXPECT_FLOAT_EQ(muted, -80);
}

// The template has two rotations and a picker that does not repeat its last index, so each call
// must return the other one.
TEST_F(GameManagerTest, BackgroundDinoRotationAlternatesBetweenTwo) {
  auto* gm = Boot();
  engine::Vec3 last = gm->GetBgDinoRotation();
  for (int i = 0; i < 8; ++i) {
    const engine::Vec3 next = gm->GetBgDinoRotation();
    EXPECT_NE(next, last);
    last = next;
  }
}

TEST_F(GameManagerTest, StateDumpNamesTheStateAndTheResolutions) {
  device->width = 2400;
  device->height = 1080;
  PlainSettings::SetInt("myLOCAL_WeatherGlobal_Day", 0);
  auto* gm = Boot(true);
  const auto j = gm->DumpState();
  EXPECT_EQ(j["estadoActual"], "Inicio");
  EXPECT_EQ(j["tester"]["gameplayMode"], "ForceBoss");
  EXPECT_EQ(j["tester"]["bossDifficulty"], "ForceHard");
  // Switching day off leaves the remaining presets in their original order.
  EXPECT_EQ(j["list_timeSoToUse"], nlohmann::json({"sunset", "night"}));
  EXPECT_EQ(j["auto_originalScreenRes"], nlohmann::json({2400, 1080}));
  EXPECT_EQ(j["auto_clampedScreenRes"], nlohmann::json({1600, 720}));
  EXPECT_EQ(j["qualityLevel"], device->qualityLevel);
}

TEST_F(GameManagerTest, ALoaderCreatesOneManagerAndASecondCopyDestroysItself) {
  auto* loader = engine::GameObject::Create("Loader");
  // The loader stays inactive until its template is assigned, so that code run on activation finds
  // gameManager already set.
  loader->SetActive(false);
  loader->AddComponent<GMLoader>()->gameManager = Template();
  loader->SetActive(true);
  e->Tick(1.0 / 60);
  ASSERT_TRUE(GameManager::instance);
  GameManager* first = GameManager::instance.get();
  auto* second = engine::GameObject::Create("Loader2");
  second->SetActive(false);
  second->AddComponent<GMLoader>()->gameManager = Template();
  second->SetActive(true);
  engine::Ref<engine::GameObject> byHand = engine::Instantiate(Template());
  e->Tick(1.0 / 60);
  EXPECT_EQ(GameManager::instance.get(), first);
  // The reference turns false once its object is destroyed, which shows that the copy made by hand
  // removed itself while the first manager stayed registered.
  EXPECT_FALSE(byHand);
  int managers = 0;
  // Counting over all objects also catches a leftover copy that is no longer the registered
  // instance.
  e->ForEachObject(
      [&](engine::GameObject& o) { managers += o.GetComponent<GameManager>() != nullptr; });
  EXPECT_EQ(managers, 1);
}

}  // namespace
