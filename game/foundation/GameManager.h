#pragma once
// The one persistent object of the game: created from its template by a GMLoader, alive for
// the whole process, reached through GameManager::instance. It holds the persistent services
// of its object tree, the registrations scene components write when they start, the tester
// force settings, the game state, the weather flags and the screen-resolution record.

#include <array>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/foundation/TimeSO.h"

class LanguageManager;
class MyAudioManager;
class MyObscuredPrefs;
class MyDeviceOptimizer;
class MyRandomIntNoRepeat;
class Timer;

enum class EstadosDelJuego { Inicio = 0, Jugando = 1, GameOver = 2 };
enum class GameplayMode { Auto = 0, ForceNormal = 1, ForceStampede = 2, ForceBoss = 3 };
enum class PlayerMode { Auto = 0, ForcePlayer = 1, ForceRandomPlayer = 2 };
enum class NormalMode { Auto = 0, ForceOneLevel = 1, ForceRandomLevel = 2 };
enum class NormalDifficulty { Auto = 0, ForceEasy = 1, ForceNormal = 2, ForceHard = 3 };
enum class StampedeMode { Auto = 0, ForceOneDino = 1, ForceAllDinos = 2 };
enum class StampedeDifficulty { Auto = 0, ForceEasy = 1, ForceNormal = 2, ForceHard = 3 };
enum class BossMode { Auto = 0, ForceOneBoss = 1, ForceRandomBoss = 2 };
enum class BossDifficulty { Auto = 0, ForceEasy = 1, ForceNormal = 2, ForceHard = 3 };

class GameManager : public engine::Component {
 public:
  /// The live game manager; empty until the first one wakes.
  static engine::Ref<GameManager> instance;

  // ---- Game state ------------------------------------------------------------------------
  EstadosDelJuego estadoActual = EstadosDelJuego::Inicio;

  // ---- Tester force settings (reset at start unless isTesting) ---------------------------
  bool isTesting = false;
  GameplayMode gameplayMode = GameplayMode::Auto;
  PlayerMode playerMode = PlayerMode::Auto;
  int playerToForce = 0;
  NormalMode normalMode = NormalMode::Auto;
  int normalLevelToForce = 0;
  NormalDifficulty normalDifficulty = NormalDifficulty::Auto;
  StampedeMode stampedeMode = StampedeMode::Auto;
  StampedeDifficulty stampedeDifficulty = StampedeDifficulty::Auto;
  int stampedeDinoToForce = 0;
  BossMode bossMode = BossMode::Auto;
  BossDifficulty bossDifficulty = BossDifficulty::Auto;
  int bossDinoToForce = 0;

  // ---- Screen resolution record ----------------------------------------------------------
  engine::Vec2 auto_originalScreenRes{0};
  engine::Vec2 auto_clampedScreenRes{0};
  engine::Vec2 auto_currentScreenRes{0};

  // ---- Weather ---------------------------------------------------------------------------
  std::array<std::shared_ptr<const TimeSO>, 3> array_availableTimeSo;  ///< Day, sunset, night.
  std::array<int, 3> array_GlobalWeatherValue{1, 1, 1};
  std::vector<std::shared_ptr<const TimeSO>> list_timeSoToUse;
  std::shared_ptr<const TimeSO> auto_currentTimeSoRef;

  // ---- Services of the tree (typed as their subsystems provide them) ---------------------
  engine::Ref<MyAudioManager> myAudioManager;
  engine::Ref<engine::Component> myAdsManager;
  engine::Ref<engine::Component> brimoGameServices;
  engine::Ref<engine::Component> achievementsManagerRef;
  engine::Ref<MyObscuredPrefs> obscuredPrefsRef;
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<MyDeviceOptimizer> myDeviceOptimizerRef;
  engine::Ref<Timer> timerRef;
  engine::Ref<engine::GameObject> customFpsCounterRef;
  engine::Ref<engine::Component> customFpsScriptRef;
  engine::Ref<engine::GameObject> tutorialsGo;
  engine::Ref<engine::Component> tutorialsScriptRef;
  engine::Ref<engine::Component> myShakerCallRef;
  engine::Ref<engine::GameObject> panelExit, panelMyConsent, panelCloudSave, panelMessageInfo;
  float audioMultiplier = 20;  ///< Decibels per decade of linear volume.
  engine::Ref<MyRandomIntNoRepeat> globalWeatherIntNoRepeat;
  engine::Ref<MyRandomIntNoRepeat> bossIntNoRepeat;
  engine::Ref<MyRandomIntNoRepeat> bgDinoRotationNoRepeat;
  std::vector<engine::Vec3> bgDinosWorldRotations;

  // ---- Registrations (written by scene components; never cleared) ------------------------
  engine::Ref<engine::GameObject> managerIntroRef;
  engine::Ref<engine::GameObject> auto_menuManagerRef;
  engine::Ref<engine::GameObject> auto_freeRewardsRefGO;
  engine::Ref<engine::GameObject> auto_gameplayManagerGO;
  engine::Ref<engine::GameObject> auto_normalSpawnerGO;
  engine::Ref<engine::GameObject> auto_stampedeSpawnerGO;
  engine::Ref<engine::GameObject> auto_bossSpawnerGO;
  engine::Ref<engine::GameObject> auto_bossItemSpawnerGO;
  engine::Ref<engine::GameObject> auto_playerGO;
  engine::Ref<engine::GameObject> auto_playerLookAtPoint;

  // ---- Run values ------------------------------------------------------------------------
  float scrollSpeed = 0;
  int loadingTipsCounter = 0;

  // ---- Hooks -----------------------------------------------------------------------------
  void OnWake() override;
  /// The start-up of the device settings; runs once per process.
  void OnStart() override;
  /// Sets the resolution found at start back.
  void OnAppQuit() override;

  // ---- Operations ------------------------------------------------------------------------
  /// Reads the plain settings owned here, writing their defaults when missing.
  void LoadPlayerPrefs();
  /// Applies the 720-line cap and records the three resolutions.
  void ApplyResolution();
  /// Switches the FPS overlay on or off.
  void ShowFps(bool isShowFps);
  /// Rebuilds list_timeSoToUse from the three flags and stores them, saved at once.
  void SetGlobalWeather();
  /// Restarts the info panel's appearance (its text is set by the caller's localized text).
  void ShowMessageInfo();
  /// Applies the stored master, music and effects volumes to the mixer.
  void LoadStartVolume();
  /// Sets "MasterVolume" to -80 dB.
  void MuteAudio();
  /// Returns one of bgDinosWorldRotations, never the same index twice in a row.
  engine::Vec3 GetBgDinoRotation();
  /// Returns the game state for the state dump: estadoActual, the tester force settings, the
  /// weather presets in use, the quality level and the three resolutions.
  nlohmann::json DumpState() const;
};

/// Converts a linear volume to decibels, `multiplier` dB per decade; the volume is clamped to
/// [0.0001, 1] first, so a stored 0 gives -80 dB, never minus infinity.
float LinearToDecibels(float linear, float multiplier = 20);

/// Creates the game manager from its template when none exists; placed in the scenes.
class GMLoader : public engine::Component {
 public:
  engine::Prefab gameManager;
  void OnWake() override;
};

/// A scene marker with no behaviour.
class FullscreenFixer : public engine::Component {};
