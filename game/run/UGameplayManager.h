#pragma once
// The run director: one run of the gameplay scene as a chain of segments (level, corridor,
// level, corridor, ...). It chooses each level's type from the guide, switches the type's room
// chain and spawner on, times the level, closes it, counts completed levels and raises the
// difficulty, and handles the runner's death: the help picture, the revive offer, the revive
// and the game over. It holds the run's counters and serves the pause, restart, menu and
// tutorial buttons.
//
// Every wait here (start offer 1 s, end-room waits, death 1.7 s or 3 s, revive 3 s) counts real
// time on the director's object: it goes on while the game is paused and lapses if the object
// is switched off. References are set by the scene builder; any of them may be missing (a test
// scene), and a missing one is skipped.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
class Tween;
class ParticleSystem;
class Text;
class AudioSource;
}  // namespace engine
class MyMusicComponent;
class MyLevelsChecker;
class MiniBossRex;
class MiniBossVelos;
class Baliza;
class ChangerManager;
class myEnvironmentColors;
class MyCurvedWorldHelper;
class MyBgScrollHelper;
class MyJiggle;
class MyShakeCall;
class MyAttractor;
class BgDinoSpawner;
struct TimeSO;
namespace u_player_controller {
class UPlayerController;
}
namespace u_ui_ingame {
class UUiInGame;
}
namespace u_gameplay_level_generation {
class UGameplayLevelGenerator;
}
namespace u_enemy_spawner {
class UEnemySpawner;
}
namespace u_stampede_spawner {
class UStampedeSpawner;
}
namespace u_boss_spawner {
class UBossSpawner;
}

namespace u_gameplay_manager {

/// The level types; a type indexes the director's per-type arrays (level lengths, end-room
/// waits), the rim light and the tutorial page.
enum LevelType : int { kLevelNone = -1, kLevelNormal = 0, kLevelStampede = 1, kLevelBoss = 2 };
/// Returns the type of a level type's name ("normal", "stampede", "boss"); kLevelNone else.
LevelType LevelTypeOf(const std::string& name);
/// Returns the name of a level type ("" for kLevelNone).
const char* LevelTypeName(LevelType type);

/// The music slots of array_musics.
enum MusicSlot : int { kMusicCorridor = 0, kMusicNormal = 1, kMusicStampede = 2, kMusicBoss = 3 };
/// The camera moves of array_tweensCamera.
enum CameraSlot : int {
  kCameraCorridor = 0,
  kCameraNormal = 1,
  kCameraStampede = 2,
  kCameraBoss = 3,
  kCameraNormalRaptors = 4,  ///< A normal level with the raptor mini-boss.
  kCameraNormalRex = 5,      ///< A normal level with the rex mini-boss.
};

class UGameplayManager : public engine::Component {
 public:
  // ---- Segment state -----------------------------------------------------------------------
  std::string auto_currentLevelType;  ///< "normal", "stampede" or "boss" (LevelTypeOf).
  bool auto_isChanger = false;        ///< The next segment to prepare is the corridor.
  int gameplayGuideCounter = 0;
  std::vector<std::string> array_gameplayGuide;              ///< Four level types, used in turn.
  std::array<float, 3> array_dificultyDuration{40, 40, 40};  ///< Level length by type, seconds.
  /// Timer end to end room, by level type.
  std::array<float, 3> array_waitForEnemiesDisappear{1, 1, 1};
  std::string auto_helpType;  ///< Help picture of the last death ("jump", "hit", ...).
  bool auto_isInterstitial = false;

  // ---- Counters ------------------------------------------------------------------------------
  int collectedLifes = 1;
  int collectedCoins = 0;
  int collectedAmbars = 0;
  int enemiesDefeated = 0;
  int levelsCompleted = 0;
  int resuCounter = 0;
  int auto_currentBonusScore = 100;  ///< Bonus of the next defeated guard.
  int runnedMeters = 0;
  int runnedScore = 0;
  int bonusScore = 0;

  // ---- Scene objects ----------------------------------------------------------------------
  engine::GameObject* normalLevelChecker = nullptr;
  engine::GameObject* normalLevelManager = nullptr;
  engine::GameObject* normalEnemySpawner = nullptr;
  engine::GameObject* stampedeLevelManager = nullptr;
  engine::GameObject* stampedeEnemySpawner = nullptr;
  engine::GameObject* bossLevelManager = nullptr;
  engine::GameObject* bossEnemySpawner = nullptr;
  engine::GameObject* changerGo = nullptr;
  engine::GameObject* dummyLevels = nullptr;
  engine::GameObject* playerRef = nullptr;
  engine::GameObject* myCanvasGameplay = nullptr;
  engine::GameObject* myCanvasFinal = nullptr;
  std::vector<engine::GameObject*> array_gameplayTopPanels;
  std::vector<engine::GameObject*> array_panelsControls;

  // ---- Panels ------------------------------------------------------------------------------
  engine::GameObject* panelBlack = nullptr;
  engine::GameObject* panelStartStrong = nullptr;
  engine::GameObject* panelRewardLifes = nullptr;
  engine::GameObject* panelPause = nullptr;
  engine::GameObject* panelSaveMe = nullptr;
  engine::GameObject* panelResuTimer = nullptr;
  engine::GameObject* panelHurt = nullptr;
  engine::GameObject* panelHelp = nullptr;
  std::array<engine::GameObject*, 3> array_imageHelp{};  ///< 0 jump, 1 hit, 2 slide.

  // ---- Tweens ------------------------------------------------------------------------------
  engine::Tween* tweenLevelDuration = nullptr;
  engine::Tween* tweenIntro = nullptr;
  engine::Tween* tweenIntroPlayer = nullptr;
  engine::Tween* tweenLevelChanger = nullptr;
  engine::Tween* tweenFinishPlayerOut = nullptr;
  engine::Tween* tweenHelpPanel = nullptr;
  engine::Tween* tweenHurtPanel = nullptr;
  engine::Tween* tweenCamZoom = nullptr;
  engine::Tween* tweenBossIntro = nullptr;
  /// One camera move per CameraSlot.
  std::array<engine::Tween*, 6> array_tweensCamera{};
  std::vector<engine::Tween*> array_tweensCameraReset;

  // ---- Music and sound ---------------------------------------------------------------------
  std::array<MyMusicComponent*, 4> array_musics{};  ///< One track per MusicSlot.
  engine::AudioSource* asAmbience = nullptr;

  // ---- Components --------------------------------------------------------------------------
  u_player_controller::UPlayerController* playerControllerRef = nullptr;
  u_ui_ingame::UUiInGame* uiGameplayRef = nullptr;
  MyLevelsChecker* normalChecker = nullptr;
  u_gameplay_level_generation::UGameplayLevelGenerator* normalLevelGenRef = nullptr;
  u_gameplay_level_generation::UGameplayLevelGenerator* stampedeLevelGenRef = nullptr;
  u_gameplay_level_generation::UGameplayLevelGenerator* bossLevelGenRef = nullptr;
  u_enemy_spawner::UEnemySpawner* normalEnemySpRef = nullptr;
  u_stampede_spawner::UStampedeSpawner* stampedeSpawner = nullptr;
  u_boss_spawner::UBossSpawner* bossSpawner = nullptr;
  MiniBossRex* miniBossRexRef = nullptr;
  MiniBossVelos* miniBossVeloRef = nullptr;
  Baliza* balizaRef = nullptr;
  ChangerManager* changerManRef = nullptr;
  myEnvironmentColors* globalColorsRef = nullptr;
  std::shared_ptr<const TimeSO> timeSoChanger;  ///< The corridor's look.
  MyCurvedWorldHelper* cwHelperRef = nullptr;
  MyBgScrollHelper* bgScrollHelperRef = nullptr;
  MyJiggle* myJiggler = nullptr;
  MyAttractor* myAttractorRef = nullptr;  ///< Read by the guards.
  MyShakeCall* myShakeRef = nullptr;
  BgDinoSpawner* bgDinoSpawnerRef = nullptr;

  // ---- Reward burst and guard bonus text ---------------------------------------------------
  engine::ParticleSystem* ps_ambars = nullptr;
  engine::ParticleSystem* ps_coins = nullptr;
  int auto_ambarsCount = 0;
  int auto_coinsCount = 0;
  engine::GameObject* bonusText3D = nullptr;
  engine::Text* bonusText = nullptr;

  // ---- Hooks -------------------------------------------------------------------------------
  /// The run start (before the first frame).
  void OnStart() override;

  // ---- Segment cycle -----------------------------------------------------------------------
  /// Starts the prepared segment: timer reset, runner entry, mini-boss entry.
  void StartRun();
  /// Prepares the next segment (corridor or level); later segments start at once.
  void RestartLevelType();
  /// The segment begins (end of the runner's entry tween).
  void ON_LEVEL_ENTER();
  /// The level timer ended: no more spawns, and the end room after a real-time wait.
  void FinishLevel();
  /// The segment ends (the end room's or the corridor's trigger).
  void ON_LEVEL_EXIT();
  /// The fade between segments ended: clears the world and prepares the next segment.
  void OnChangerDisableAll();

  // ---- Death, revive, game over ------------------------------------------------------------
  /// The runner lost its last life: stops the level, shows hurt and help, then the revive
  /// offer or the game over (after 1.7 s, or 3 s with a help picture, real time).
  void OnKnockbackPlayer();
  /// Shows the bottom banner and the revive offer.
  void ShowSaveMe();
  /// A revive was earned or paid: the run resumes after 3 s of real time.
  void OnResurrectAproved();
  /// Ends the run and shows the game-over screen.
  void ShowGameOver();

  // ---- Start offer -------------------------------------------------------------------------
  void OnStartStrongPlayAd();
  void OnStartStrongSuccess();
  void OnStartStrongFail();
  void AddLife();

  // ---- Counters ----------------------------------------------------------------------------
  void AddCoin() { ++collectedCoins; }
  void AddAmbar() { ++collectedAmbars; }
  /// Adds the current guard bonus and shows it at `spawnPoint` (cuantity is not used).
  void AddBonus(int cuantity, engine::Transform* spawnPoint);
  /// Guard reward burst of coins or ambars.
  void SpawnAmbar(bool onlyAmbars);

  // ---- Controls and buttons ----------------------------------------------------------------
  /// Clears the runner's controls flag and switches the on-screen run buttons off.
  void DisableControls();
  void OnPauseGame();
  void OnUnPauseGame();
  void OnRestartGame();
  void OnBackToMenu();
  void OnClickTutorial();

 private:
  void SetLevelObjectsActive(bool on);
  void SetTopPanelsActive(bool on);
  void PlayCamera(CameraSlot slot);
  void PlayMusic(MusicSlot slot, bool fadeIn, float delay = 0);
  void PauseMusic(MusicSlot slot, bool pause);
  void StopAllGeneratorsScroll();
  void SetGeneratorScroll(u_gameplay_level_generation::UGameplayLevelGenerator* gen, bool on);
  void AfterDeathWait();
  void ResumeAfterRevive();
  void LeaveScene(const std::string& scene);
  void SetBeacon(bool travel);
  void SetRunAnimation(float value);
  void LowerAllDifficulties();
};

}  // namespace u_gameplay_manager
