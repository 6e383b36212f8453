/*
 * Sets up the game's shared state at start: it claims the single instance, loads stored settings,
 * caps the resolution and later restores it at quit. Three weather flags, their settings keys and
 * their presets are matched by index, and SetGlobalWeather turns them into the list of usable
 * presets. The rest are small services on that state: volumes, the info panel, background
 * rotations, the loader that creates the manager, and a JSON dump of the current values.
 */
#include "game/foundation/GameManager.h"

#include <algorithm>
#include <cmath>
#include "engine/core/Log.h"
#include "engine/storage/PlainSettings.h"

#include "engine/audio/AudioMixer.h"
#include "game/foundation/DevicePlatform.h"
#include "game/foundation/MyRandomIntNoRepeat.h"
#include "game/foundation/ResolutionMath.h"

using engine::PlainSettings;

engine::Ref<GameManager> GameManager::instance;

namespace {
// The order must match array_GlobalWeatherValue and array_availableTimeSo; reordering only this
// list would attach stored flags to the wrong presets.
constexpr const char* kWeatherKeys[3] = {
    "myLOCAL_WeatherGlobal_Day", "myLOCAL_WeatherGlobal_Sunset", "myLOCAL_WeatherGlobal_Night"};
}

// The first manager to wake keeps the instance; a later one destroys its own game object, so the
// references and registrations held by the first stay in use.
void GameManager::OnWake() {
  if (!instance) {
    instance = this;
  } else if (instance.get() != this) {
    engine::Destroy(&gameObject());
  }
  engine::KeepAcrossScenes(&gameObject());
}

void GameManager::OnStart() {
  // Only the modes and difficulties go back to Auto. The numbers such as playerToForce keep their
  // values.
  if (!isTesting) {
    gameplayMode = GameplayMode::Auto;
    playerMode = PlayerMode::Auto;
    normalMode = NormalMode::Auto;
    normalDifficulty = NormalDifficulty::Auto;
    stampedeMode = StampedeMode::Auto;
    stampedeDifficulty = StampedeDifficulty::Auto;
    bossMode = BossMode::Auto;
    bossDifficulty = BossDifficulty::Auto;
  }
  // The desktop has no sleep timeout and no orientation to lock; a window stays as it is.
  LoadPlayerPrefs();
  ApplyResolution();
  if (bgDinoRotationNoRepeat)
    bgDinoRotationNoRepeat->SetMinMaxValues(0, static_cast<int>(bgDinosWorldRotations.size()));
}

void GameManager::OnAppQuit() {
  // HybridDeviceOptimizer::ApplyResolution may have replaced this record with the display's own
  // size, which is then what gets restored.
  DevicePlatform::Current().SetResolution(static_cast<int>(auto_originalScreenRes.x),
                                          static_cast<int>(auto_originalScreenRes.y), true);
}

void GameManager::LoadPlayerPrefs() {
  if (!PlainSettings::HasKey("myLOCAL_Controls")) PlainSettings::SetInt("myLOCAL_Controls", 0);
  // The overlay is only ever switched on here; a missing key or another value leaves it in its
  // present state.
  if (PlainSettings::HasKey("myLOCAL_Graphics_FpsShow") &&
      PlainSettings::GetInt("myLOCAL_Graphics_FpsShow") == 1 && customFpsCounterRef)
    customFpsCounterRef->SetActive(true);
  for (const char* key : kWeatherKeys)
    if (!PlainSettings::HasKey(key)) PlainSettings::SetInt(key, 1);
  // The flags must be read before SetGlobalWeather, which writes the array back to the same keys
  // and would otherwise overwrite the stored choice with the array's defaults.
  for (int i = 0; i < 3; ++i)
    array_GlobalWeatherValue[i] = PlainSettings::GetInt(kWeatherKeys[i], 1);
  SetGlobalWeather();
}

void GameManager::SetGlobalWeather() {
  list_timeSoToUse.clear();
  // Flags {1, 0, 1} give the first and third presets. A missing preset is skipped, and the list is
  // empty when no flag is above zero.
  for (int i = 0; i < 3; ++i)
    if (array_GlobalWeatherValue[i] > 0 && array_availableTimeSo[i])
      list_timeSoToUse.push_back(array_availableTimeSo[i]);
  for (int i = 0; i < 3; ++i)
    PlainSettings::SetInt(kWeatherKeys[i], array_GlobalWeatherValue[i]);
  PlainSettings::Save();
}

void GameManager::ApplyResolution() {
  auto& device = DevicePlatform::Current();
  const int w = device.screenWidth(), h = device.screenHeight();
  // The size is recorded before SetResolution changes it. A second call would read the capped size
  // and record that as the original, so the quit step would no longer restore the starting size.
  auto_originalScreenRes = {float(w), float(h)};
  auto_clampedScreenRes = resolution_math::CapTo720(w, h);
  device.SetResolution(int(auto_clampedScreenRes.x), int(auto_clampedScreenRes.y), true);
  auto_currentScreenRes = auto_clampedScreenRes;
}

void GameManager::ShowFps(bool isShowFps) {
  if (customFpsCounterRef) customFpsCounterRef->SetActive(isShowFps);
}

void GameManager::ShowMessageInfo() {
  if (!panelMessageInfo) return;
  // Switching off first takes a panel that is already showing through a full off and on cycle;
  // switching on alone would not.
  panelMessageInfo->SetActive(false);
  panelMessageInfo->SetActive(true);
}

void GameManager::LoadStartVolume() {
  static constexpr std::pair<const char*, const char*> kPairs[] = {
      {"myLOCAL_Audio_Master", "volumeMaster"},
      {"myLOCAL_Audio_Music", "volumeMusic"},
      {"myLOCAL_Audio_SFX", "volumeSFX"}};
  for (const auto& [key, parameter] : kPairs) {
    if (PlainSettings::HasKey(key)) {
      engine::AudioMixer::SetFloat(
          parameter, LinearToDecibels(PlainSettings::GetFloat(key, 1), audioMultiplier));
    } else {
      // 0 dB is what LinearToDecibels gives for a linear 1, so the mixer and the stored default
      // agree.
      engine::AudioMixer::SetFloat(parameter, 0);
      PlainSettings::SetFloat(key, 1.0f);
    }
  }
}

void GameManager::MuteAudio() {
  engine::AudioMixer::SetFloat("MasterVolume", -80);
}

engine::Vec3 GameManager::GetBgDinoRotation() {
  if (bgDinosWorldRotations.empty()) return engine::Vec3(0);
  // Without a generator the first rotation is used, and an index outside the list also falls back
  // to it, so the lookup stays in bounds.
  int index = bgDinoRotationNoRepeat ? bgDinoRotationNoRepeat->GetRandomInt() : 0;
  if (index < 0 || index >= static_cast<int>(bgDinosWorldRotations.size())) index = 0;
  return bgDinosWorldRotations[index];
}

float LinearToDecibels(float linear, float multiplier) {
  // The negated test is true for NaN, where a plain "less than" would be false. With the default
  // multiplier, 0.5 gives about -6 dB and 2 is capped to 1, giving 0 dB.
  if (!(linear >= 0.0001f)) linear = 0.0001f;  // also catches NaN
  return std::log10(std::min(linear, 1.0f)) * multiplier;
}

void GMLoader::OnWake() {
  // An existing manager survives scene changes, so a loader in a later scene does nothing.
  if (!GameManager::instance && gameManager.build) engine::Instantiate(gameManager);
}

namespace {
// Works only for enums numbered from 0 without gaps, with names in the same order. A negative
// value turns into a huge index and also yields "?".
template <class E, size_t N>
const char* NameOf(E value, const char* const (&names)[N]) {
  const auto i = static_cast<size_t>(value);
  return i < N ? names[i] : "?";
}
nlohmann::json Pair(const engine::Vec2& v) {
  return nlohmann::json::array({v.x, v.y});
}
}  // namespace

nlohmann::json GameManager::DumpState() const {
  static const char* const kEstados[] = {"Inicio", "Jugando", "GameOver"};
  static const char* const kGameplay[] = {"Auto", "ForceNormal", "ForceStampede", "ForceBoss"};
  static const char* const kPlayer[] = {"Auto", "ForcePlayer", "ForceRandomPlayer"};
  static const char* const kNormal[] = {"Auto", "ForceOneLevel", "ForceRandomLevel"};
  // One table serves the normal, stampede and boss difficulties, so those three enums must keep
  // the same numbering.
  static const char* const kDifficulty[] = {"Auto", "ForceEasy", "ForceNormal", "ForceHard"};
  static const char* const kStampede[] = {"Auto", "ForceOneDino", "ForceAllDinos"};
  static const char* const kBoss[] = {"Auto", "ForceOneBoss", "ForceRandomBoss"};
  nlohmann::json presets = nlohmann::json::array();
  for (const auto& preset : list_timeSoToUse)
    presets.push_back(preset ? preset->name : "");
  return {
      {"estadoActual", NameOf(estadoActual, kEstados)},
      {"tester",
       {{"isTesting", isTesting},
        {"gameplayMode", NameOf(gameplayMode, kGameplay)},
        {"playerMode", NameOf(playerMode, kPlayer)},
        {"playerToForce", playerToForce},
        {"normalMode", NameOf(normalMode, kNormal)},
        {"normalLevelToForce", normalLevelToForce},
        {"normalDifficulty", NameOf(normalDifficulty, kDifficulty)},
        {"stampedeMode", NameOf(stampedeMode, kStampede)},
        {"stampedeDifficulty", NameOf(stampedeDifficulty, kDifficulty)},
        {"stampedeDinoToForce", stampedeDinoToForce},
        {"bossMode", NameOf(bossMode, kBoss)},
        {"bossDifficulty", NameOf(bossDifficulty, kDifficulty)},
        {"bossDinoToForce", bossDinoToForce}}},
      {"list_timeSoToUse", presets},
      {"qualityLevel", DevicePlatform::Current().GetQualityLevel()},
      {"auto_originalScreenRes", Pair(auto_originalScreenRes)},
      {"auto_clampedScreenRes", Pair(auto_clampedScreenRes)},
      {"auto_currentScreenRes", Pair(auto_currentScreenRes)},
  };
}
