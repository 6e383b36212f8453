#pragma once
// The intro scene's director: while the intro shows a runner, a boss of the day and rooms
// scrolling by, it runs the game's start-up work (old save keys migrated, stored volumes
// applied, the cloud polled for a restore, the quality tier measured); a loading bar runs, then
// a start button leads to the next scene through the loading scene. Two stored counters make
// successive launches show the bosses and the weathers in turn.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class IntroCloudDataHelper;
class myEnvironmentColors;
class UBossBrain;
namespace engine {
class AudioSource;
class Button;
class HeadLook;
class Text;
class Tween;
}  // namespace engine

namespace u_manager_intro {

enum class enum_GameMode { Random = 0, Rex = 1, Velo = 2, Trike = 3 };

class UManagerIntro : public engine::Component {
 public:
  /// Game seconds of frame-rate measurement before the quality benchmark is read.
  float benchmarkDelay = 2.0f;
  /// Game seconds the intro's loading bar takes; then the start button shows.
  float loadingDuration = 3.0f;
  engine::Ref<IntroCloudDataHelper> cloudHelper;
  /// Real seconds from the intro's start that it waits, at most, for the cloud's first answer
  /// and the restore decision before it moves on.
  float cloudAnswerTimeout = 8.0f;
  /// Shows the wait for the cloud, with the seconds left (may be empty).
  engine::Ref<engine::Text> cloudWaitText;

  // ---- The show (scene values) -------------------------------------------------------------
  enum_GameMode auto_gameMode = enum_GameMode::Random;
  int auto_weatherToActivate = 0;
  float auto_repeatTime = 0;
  engine::Ref<engine::HeadLook> lookAtRef;
  engine::Ref<engine::GameObject> transformToLookAt;
  engine::Ref<engine::AudioSource> asRexRoar;
  std::vector<engine::GameObject*> array_players;
  std::vector<engine::GameObject*> array_bosses;  ///< 0 Rex, 1 Velo, 2 Trike.
  engine::Ref<engine::GameObject> panelBlack;
  engine::Ref<engine::Tween> tweenInitCamera, tweenPlayButtonIn;
  engine::Ref<engine::Text> appVersionText;
  engine::Ref<engine::GameObject> loadingBar;
  engine::Ref<engine::Button> buttonStart;
  engine::Ref<engine::Tween> tweenBossAttack;
  engine::Ref<engine::GameObject> auto_currentBoss;
  bool useIdle = true;
  engine::Vec2 idleTimeRange{2.5f, 3.5f}, attackTimeRange{1.6f, 2.6f};
  engine::Ref<UBossBrain> auto_bossBrainRef;
  engine::Ref<myEnvironmentColors> TimeManagerRef;
  int auto_idleCooldown = 0;
  int auto_bossToActivate = 0;
  std::vector<engine::GameObject*> array_loadingFrases;

  void OnStart() override;
  /// Reads the frame rate measured so far and sets the quality tier from it.
  void CheckBenchmark();
  /// Loads the scene after the intro through the loading scene, once the cloud restore is
  /// decided or the wait for it has run out.
  void LoadLevel();
  /// The scene the intro leads to: the menu, else the run.
  static std::string NextScene();

  /// Shows the start button once the loading bar is full.
  void OnLoadingBarFinished();
  /// Stores the boss of the next launch after the one of level type 0, 1 or 2.
  void SetEnvironment(int levelType);
  /// Starts the boss loop after a wait in attackTimeRange (game time).
  void StartAttackTimer();
  /// One step of the boss loop: an idle now and then, else an attack; then the next step.
  void BossAttack();
  void BossLookUp();
  void BossRun();
  void SetFrase(int index);
  /// The start button: pressable once.
  void OnClickPlay();
  void OnClickAdInspector() {}
  void ShowTestBanner() {}

 private:
  bool WaitsForCloud() const;
  engine::Routine LeaveOnceCloudDecided();
  float startedAt_ = 0;
  /// The boss, the weather and the runner of this launch.
  void StartShow();
};

}  // namespace u_manager_intro
