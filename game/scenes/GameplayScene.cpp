#include "game/scenes/GameplayScene.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StateDump.h"
#include "engine/physics/Collider.h"
#include "engine/pools/Pools.h"
#include "engine/pools/Spawner.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PlainSettings.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelKeys.h"
#include "game/content/BackdropModels.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/LoadingSceneManager.h"
#include "game/foundation/MyMusicComponent.h"
#include "game/run/Baliza.h"
#include "game/run/ChangerManager.h"
#include "game/run/CheckForTutorials.h"
#include "game/run/HitRelays.h"
#include "game/run/MiniBosses.h"
#include "game/run/MyLevelsChecker.h"
#include "game/run/UBossItemsSpawner.h"
#include "game/run/UBossSpawner.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "game/run/UGameplayManager.h"
#include "game/run/UObstacleOnTriggerEnter.h"
#include "game/run/UPlayerController.h"
#include "game/run/UStampedeSpawner.h"
#include "game/run/UVexalGuards.h"
#include "game/scenes/AdPanels.h"
#include "game/scenes/EnemyTemplates.h"
#include "game/scenes/GameManagerTemplate.h"
#include "game/scenes/GameplayCanvas.h"
#include "game/scenes/GameplayWorld.h"
#include "game/scenes/LevelTemplates.h"
#include "game/scenes/SceneryDressing.h"
#include "game/scenes/TesterSwitches.h"
#include "game/scenes/WorldLook.h"
#include "game/screens/MenuTutorial.h"
#include "game/screens/RunButtons.h"
#include "game/screens/RunPauseKeys.h"
#include "game/screens/UUiGameOver.h"
#include "game/screens/UUiInGame.h"
#include "game/screens/UUiResurrect.h"
#include "game/screens/UiDashFiller.h"
#include "game/screens/UiPanelReward.h"
#include "game/services/MyAdsManager.h"
#include "game/world/Backgrounds.h"
#include "game/world/CameraFit.h"
#include "game/world/LookCompanions.h"
#include "game/world/MyCurvedWorldHelper.h"
#include "game/world/MyJiggle.h"
#include "game/world/MyShakeCall.h"
#include "game/world/QualityScenery.h"
#include "game/world/SceneryProps.h"
#include "game/world/TimePresets.h"
#include "game/world/myEnvironmentColors.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using u_gameplay_manager::UGameplayManager;

// ---- Tuning of the run (the values the director's scene sets) ------------------------------

// By level type (LevelType: normal, stampede, boss).
constexpr float kLevelSeconds[3] = {45, 20, 30};
constexpr float kEndRoomWait[3] = {1.5f, 2.5f, 2.5f};
constexpr float kBeaconSpeed = 10;    // metres per second
constexpr float kRunnerEntry = 0.8f;  // game seconds
constexpr float kRunnerExit = 0.5f;   // game seconds
constexpr int kControlsButtons = 0;   // "myLOCAL_Controls": 0 on-screen buttons, 1 swipes
// A run opens with a short stampede level: the lanes to learn before the first obstacles.
const char* const kGuide[4] = {"stampede", "normal", "boss", "normal"};

// Camera poses: where it sits and the point it looks at, one move per CameraSlot (corridor,
// normal, stampede, boss, normal with raptors, normal with the rex).
struct CameraPose {
  Vec3 position, target;
};
const CameraPose kCameraStart{{-13, 5, 0}, {2, 1, 0}};
const CameraPose kCameraMoves[6] = {
    {{-12, 4.5f, 0}, {2, 1, 0}},       {{-12.5f, 4.8f, 0}, {3, 1, 0}},
    {{-14, 6.5f, 0}, {1, 1, 0}},       {{-15, 6.5f, 0}, {2, 1.5f, 0}},
    {{-13.5f, 5.5f, 2.5f}, {2, 1, 0}}, {{-14, 6, -2.5f}, {2, 1.5f, 0}}};

Vec3 EulerLookingAt(const CameraPose& pose) {
  GameObject* probe = GameObject::Create("CameraProbe");
  probe->transform().SetPosition(pose.position);
  probe->transform().LookAt(pose.target);
  const Vec3 euler = probe->transform().eulerAngles();
  engine::DestroyImmediate(probe);
  return euler;
}

// Turn the shorter way between two yaw angles.
Vec3 NearEuler(Vec3 e, const Vec3& from) {
  for (int i = 0; i < 3; ++i) {
    while (e[i] - from[i] > 180)
      e[i] -= 360;
    while (e[i] - from[i] < -180)
      e[i] += 360;
  }
  return e;
}

engine::Tween* CameraMove(GameObject& camera, const CameraPose& from, const CameraPose& to,
                          float seconds) {
  auto* t = camera.AddComponent<engine::Tween>();
  t->SetDuration(seconds);
  t->SetEase(engine::Ease::InOutSine);
  const Vec3 a = EulerLookingAt(from);
  // Local to the camera holder, so that the rig fitted to the screen carries every move.
  t->AddPosition(from.position, to.position, true);
  t->AddRotation(a, NearEuler(EulerLookingAt(to), a), true);
  return t;
}

engine::Tween* PlainTween(GameObject& on, float seconds) {
  auto* t = on.AddComponent<engine::Tween>();
  t->SetDuration(seconds);
  return t;
}

MyMusicComponent* MakeMusic(GameObject& parent, const std::string& name, const std::string& clip) {
  GameObject* o = GameObject::Create(name, &parent.transform());
  auto* source = o->AddComponent<engine::AudioSource>();
  source->clip = engine::AudioClip::Load(clip);
  source->group = engine::AudioGroup::Music;
  source->loop = true;
  auto* music = o->AddComponent<MyMusicComponent>();
  music->asToPlay = source;
  return music;
}

// The on-screen run buttons come back at every segment start when the control setting asks
// for them (the director switches them off at every segment end and at a death).
void ShowControlsIfAsked(UGameplayManager& d) {
  if (engine::PlainSettings::GetInt("myLOCAL_Controls", 0) != kControlsButtons) return;
  for (auto* panel : d.array_panelsControls)
    if (panel) panel->SetActive(true);
}

// Every guard the runner defeats adds a step to the dash gauge.
class DashGaugeFeed : public engine::Component {
 public:
  UGameplayManager* director = nullptr;
  UiDashFiller* gauge = nullptr;
  void OnEnable() override { seen_ = director ? director->enemiesDefeated : 0; }
  void OnUpdate() override {
    if (!director || !gauge) return;
    for (; seen_ < director->enemiesDefeated; ++seen_)
      gauge->AddFill();
  }

 private:
  int seen_ = 0;
};

void WireCanvas(UGameplayManager& d, GameplayCanvas& c) {
  d.myCanvasGameplay = c.canvasGameplay;
  d.myCanvasFinal = c.canvasFinal;
  d.uiGameplayRef = c.ui;
  c.ui->gameplayManagerRef = &d;
  d.array_gameplayTopPanels = {c.topPanel};
  d.array_panelsControls = {c.controlsPanel};
  d.panelBlack = c.panelBlack;
  d.panelStartStrong = c.panelStartStrong;
  d.panelRewardLifes = c.panelRewardLifes;
  d.panelPause = c.panelPause;
  d.panelSaveMe = c.panelSaveMe;
  d.panelResuTimer = c.panelResuTimer;
  d.panelHurt = c.panelHurt;
  d.panelHelp = c.panelHelp;
  d.array_imageHelp = c.imageHelp;
  d.tweenIntro = c.tweenIntro;
  d.tweenLevelChanger = c.tweenLevelChanger;
  d.tweenLevelDuration = c.tweenLevelDuration;
  d.tweenHurtPanel = c.tweenHurtPanel;
  d.tweenHelpPanel = c.tweenHelpPanel;
  scenes::WireAdPanels(c, d);
  c.gameOver->gameplayManRef = &d;

  // Fades: the cover clears at the run start and after each segment change.
  GameObject* black = c.panelBlack;
  c.tweenIntro->onArrived.AddListener([black] { black->SetActive(false); });
  c.tweenLevelChanger->onArrived.AddListener([&d, intro = c.tweenIntro] {
    d.OnChangerDisableAll();
    intro->PlayForward();
  });
  GameObject* hurt = c.panelHurt;
  c.tweenHurtPanel->onArrived.AddListener([hurt] { hurt->SetActive(false); });
  c.tweenLevelDuration->onArrived.AddListener([&d] { d.FinishLevel(); });

  // Buttons.
  c.rewardLifes->onFinish.AddListener([&d, reward = c.panelRewardLifes] {
    reward->SetActive(false);
    d.StartRun();
  });
  c.buttonPause->onClick.AddListener([&d] { d.OnPauseGame(); });
  // Escape and focus loss pause a running run; Escape on the pause panel resumes it.
  auto* keys = c.canvasGameplay->AddComponent<RunPauseKeys>();
  keys->pauseButton = c.buttonPause;
  keys->pause = [&d] { d.OnPauseGame(); };
  c.canvasGameplay->AddComponent<engine::PanelKeys>()->onBack.AddListener(
      [keys] { keys->PauseIfRunning(); });
  auto* pauseKeys = c.panelPause->AddComponent<engine::PanelKeys>();
  pauseKeys->onBack.AddListener([&d] { d.OnUnPauseGame(); });
  pauseKeys->defaultButton = c.buttonResume;
  c.buttonResume->onClick.AddListener([&d] { d.OnUnPauseGame(); });
  c.buttonRestart->onClick.AddListener([&d] { d.OnRestartGame(); });
  c.buttonMenu->onClick.AddListener([&d] { d.OnBackToMenu(); });
  c.buttonTutorial->onClick.AddListener([&d] { d.OnClickTutorial(); });
  c.runButtons[0]->onPointerDown.AddListener([b = c.buttonJump] { b->OnPointerDown(); });
  c.runButtons[1]->onPointerDown.AddListener([b = c.buttonSlide] { b->OnPointerDown(); });
  c.runButtons[2]->onPointerDown.AddListener([b = c.buttonHit] { b->OnPointerDown(); });
  c.runButtons[3]->onPointerDown.AddListener([b = c.buttonDash, gauge = c.dashGauge] {
    b->OnPointerDown();
    gauge->ResetFill();  // the dash spends the gauge
  });
  auto* feed = c.canvasGameplay->AddComponent<DashGaugeFeed>();
  feed->director = &d;
  feed->gauge = c.dashGauge;

  // Game over: the new-best step ends with its tween, the roll-up starts once the results are
  // in; until the menu exists, its button goes to the first scene.
  auto* g = c.gameOver;
  g->tweenNewHighScore->onArrived.AddListener([g] { g->ShowFinalPanels(); });
  g->tweenIntroPanels->onArrived.AddListener([g] { g->StartCounter(); });
  c.buttonFinalRestart->onClick.AddListener([g] { g->OnClickFinalRestart(); });
  c.buttonFinalMenu->onClick.AddListener([g] { g->OnClickFinalToMenu(); });
}

// A hit shakes the camera when the hurt panel shows (the runner shows it at every hit).
class HitShakeOnShow : public engine::Component {
 public:
  engine::Ref<MyShakeCall> shakes;
  void OnEnable() override {
    if (MyShakeCall* s = shakes.get()) s->HitShake();
  }
};

// The rig's pose per screen shape: narrower screens step back and up to keep the three lanes
// in view, ultra-wide ones step in; a portrait window widens the view as well.
void FitGameplayCamera(my3DCameraFit& fit, engine::Camera& camera) {
  fit.myCamera = &camera;
  fit.poseSuperMobile.position = Vec3(0.8f, -0.2f, 0);
  fit.poseMidPhone.position = Vec3(-1.2f, 0.35f, 0);
  fit.poseOldPhone.position = Vec3(-2.5f, 0.7f, 0);
  fit.poseTablet.position = Vec3(-4, 1.2f, 0);
  fit.posePortrait.position = Vec3(-6, 2.5f, 0);
  fit.posePortrait.fieldOfView = 82;
}

struct Backdrops {
  GameObject* root = nullptr;
  MyBgType* type = nullptr;
  MyBgScrollHelper* scroll = nullptr;
};

// The far hills, the mountain band that slides, the herd counter of the run.
Backdrops BuildBackdrops(const WorldLook& looks, UGameplayManager& d) {
  GameObject* bg = GameObject::Create("Backgrounds", &looks.root->transform());
  const backdrop_models::Band mountains = backdrop_models::BuildMountainBand(&bg->transform());
  const backdrop_models::Band hills = backdrop_models::BuildFarHills(&bg->transform());
  // The far hills and the mountain band are costly scenery: from the middle quality level up.
  auto* far = bg->AddComponent<MyQualityScenery>();
  far->objects = {mountains.root, hills.root};
  // Each time they show they stand back across the centre lane, facing the run.
  mountains.root->AddComponent<ReCenterComponent>();
  hills.root->AddComponent<ReCenterComponent>();
  auto* type = bg->AddComponent<MyBgType>();
  type->background = hills.root;
  type->BgMat = hills.renderer;
  type->BgMountainsMat = mountains.renderer;
  type->valley = {false, Vec3(200, -30, 0), 135, 150};
  type->brachi = {false, Vec3(190, -32, 0), 140, 170};
  type->intro = {false, Vec3(200, -30, 0), 135, 150};
  type->SetBgType("valley");
  auto* scroll = bg->AddComponent<MyBgScrollHelper>();
  scroll->rendMountains = mountains.renderer;
  scroll->scrollSpeed_Mountains = engine::Vec2(-0.004f, 0);
  scroll->scrollSpeed_MountainsInv = engine::Vec2(0.004f, 0);
  d.bgDinoSpawnerRef = GameObject::Create("BgDinoSpawner")->AddComponent<BgDinoSpawner>();
  level_templates::SetRoomDressingHook(DressRoom);
  // The herds grazing beside the normal rooms (one a middle room) are made ahead with them.
  for (int k = 0; k < backdrop_models::kBgHerdKinds; ++k)
    engine::Pools::Get("PoolBgHerds").PreloadOverFrames(backdrop_models::BgHerdPrefab(k), 3);
  return {bg, type, scroll};
}

// The backdrop stands at the runner's x while a run is played and takes the background type
// of each level the chains prepare.
void BindBackdrops(const Backdrops& b, UGameplayManager& d, GameObject* runner) {
  auto* follow = b.root->AddComponent<myBGFollow>();
  follow->objectToFollow = runner;
  if (runner) follow->xOffset = b.root->transform().position().x - runner->transform().position().x;
  engine::Ref<MyBgType> type(b.type);
  for (auto* gen : {d.normalLevelGenRef, d.stampedeLevelGenRef, d.bossLevelGenRef})
    if (gen)
      gen->onSetBgType.AddListener([type](const std::string& bgType) {
        if (type) type->SetBgType(bgType);
      });
}

void BuildGameplayScene(engine::Scene&) {
  GameManager* gm = scenes::EnsureGameManager();
  const WorldLook looks = BuildWorldLook();
  GameObject* cameraRig = GameObject::Create("CameraRig");
  GameObject* cameraHolder = GameObject::Create("CameraHolder", &cameraRig->transform());
  GameObject* cameraGo = GameObject::Create("Main Camera", &cameraHolder->transform());
  cameraGo->SetTag("MainCamera");
  auto* camera = cameraGo->AddComponent<engine::Camera>();
  camera->fieldOfView = 55;
  camera->farClipPlane = 300;
  cameraGo->transform().SetLocalPosition(kCameraStart.position);
  cameraGo->transform().SetLocalEulerAngles(EulerLookingAt(kCameraStart));
  auto* shaker = cameraGo->AddComponent<engine::CameraShaker>();
  // The camera's depth-and-height fog pass, without a pass material: the world's shaders paint
  // that fog from the look's values, so the image goes through as it is.
  cameraGo->AddComponent<DepthHeightFogEffect>();
  FitGameplayCamera(*cameraRig->AddComponent<my3DCameraFit>(), *camera);
  KeepSkyBodiesClearOfTheRunDisplay(looks);

  GameObject* directorGo = GameObject::Create("GameplayManager");
  directorGo->SetActive(false);  // switched on once every reference is set
  auto* d = directorGo->AddComponent<UGameplayManager>();
  d->array_gameplayGuide.assign(std::begin(kGuide), std::end(kGuide));
  for (int i = 0; i < 3; ++i) {
    d->array_dificultyDuration[i] = kLevelSeconds[i];
    d->array_waitForEnemiesDisappear[i] = kEndRoomWait[i];
  }
  d->globalColorsRef = looks.look;
  d->timeSoChanger = TimePresets::Main().Find("corridor");
  d->cwHelperRef = looks.curved;
  const Backdrops backdrops = BuildBackdrops(looks, *d);
  d->bgScrollHelperRef = backdrops.scroll;
  d->myJiggler = cameraHolder->AddComponent<MyJiggle>();
  // A gentle hand-held sway that holds: the scene keeps its trauma from decaying.
  d->myJiggler->trauma = 0.06f;
  d->myJiggler->traumaDecay = 0;
  d->myJiggler->jiggleSpeed = 0.6f;
  d->myShakeRef = cameraHolder->AddComponent<MyShakeCall>();
  d->myShakeRef->shaker = shaker;
  gm->myShakerCallRef = d->myShakeRef;

  // Camera moves and the reset to the start pose.
  for (int i = 0; i < 6; ++i)
    d->array_tweensCamera[i] = CameraMove(*cameraGo, kCameraStart, kCameraMoves[i], 1.2f);
  d->array_tweensCameraReset = {CameraMove(*cameraGo, kCameraStart, kCameraStart, 0.01f)};
  d->tweenCamZoom = PlainTween(*cameraGo, 0.4f);
  d->tweenBossIntro = PlainTween(*directorGo, 2.0f);

  // Distance beacon.
  GameObject* beaconGo = GameObject::Create("Baliza");
  d->balizaRef = beaconGo->AddComponent<Baliza>();
  d->balizaRef->gameplayManRef = d;
  d->balizaRef->balizaSpeed = kBeaconSpeed;

  // Music and ambience.
  GameObject* audioGo = GameObject::Create("Music");
  d->array_musics[u_gameplay_manager::kMusicCorridor] =
      MakeMusic(*audioGo, "MusicCorridor", "music_menu");
  d->array_musics[u_gameplay_manager::kMusicNormal] =
      MakeMusic(*audioGo, "MusicNormal", "music_run");
  d->array_musics[u_gameplay_manager::kMusicStampede] =
      MakeMusic(*audioGo, "MusicStampede", "music_run");
  d->array_musics[u_gameplay_manager::kMusicBoss] = MakeMusic(*audioGo, "MusicBoss", "music_run");
  d->asAmbience = audioGo->AddComponent<engine::AudioSource>();

  // Canvases.
  GameplayCanvas canvas = BuildGameplayCanvas();
  WireCanvas(*d, canvas);

  // The runner, the rooms, the spawners and the corridor.
  GameplayWorld world = BuildGameplayWorld(*d);
  BindBackdrops(backdrops, *d, world.runner);
  d->playerRef = world.runner;
  d->playerControllerRef = world.runnerController;
  canvas.buttonJump->playerRef = world.runnerController;
  canvas.buttonSlide->playerRef = world.runnerController;
  canvas.buttonHit->playerRef = world.runnerController;
  canvas.buttonDash->playerRef = world.runnerController;
  canvas.ui->changerGo = d->changerGo;
  enemy_templates::BuildEnemyDisplay(*d, *canvas.canvasGameplay, *cameraGo);
  if (auto* runner = world.runnerController) {
    KeepRunnerAliveIfAsked(*runner);
    runner->panelHurt = canvas.panelHurt;
    runner->tweenPanelHurt = canvas.tweenHurtPanel;
    runner->buttonPause = &canvas.buttonPause->gameObject();
  }
  if (auto* changer = d->changerManRef) {
    changer->panelCompleted = canvas.panelCompleted;
    changer->tweenCompleted = canvas.tweenCompleted;
    changer->textCompletedLevel = canvas.textCompletedLevel;
    changer->textBonusScore = canvas.textBonusScore;
  }

  // Runner entry and exit: the model runs in from behind and out ahead.
  d->tweenIntroPlayer = PlainTween(*directorGo, kRunnerEntry);
  d->tweenFinishPlayerOut = PlainTween(*directorGo, kRunnerExit);
  if (GameObject* mover = world.runnerMover) {
    d->tweenIntroPlayer->AddPosition(Vec3(-4, 0, 0), Vec3(0), true).SetTarget(0, mover);
    d->tweenFinishPlayerOut->AddPosition(Vec3(0), Vec3(8, 0, 0), true).SetTarget(0, mover);
  }
  canvas.panelHurt->AddComponent<HitShakeOnShow>()->shakes = d->myShakeRef;
  // The boss roars as it comes in.
  d->tweenBossIntro->onArrived.AddListener([d] {
    if (d->myShakeRef) d->myShakeRef->RoarSheake();
  });
  auto* tutorials = directorGo->AddComponent<CheckForTutorials>();
  d->tweenIntroPlayer->onArrived.AddListener([d, tutorials] {
    d->ON_LEVEL_ENTER();
    ShowControlsIfAsked(*d);
    if (d->auto_isChanger) return;
    switch (u_gameplay_manager::LevelTypeOf(d->auto_currentLevelType)) {
      case u_gameplay_manager::kLevelNormal:
        tutorials->CheckForNormalTutorial();
        break;
      case u_gameplay_manager::kLevelStampede:
        if (d->stampedeSpawner) d->stampedeSpawner->StartStampedeEnemies();
        tutorials->CheckForStampedeTutorial();
        break;
      case u_gameplay_manager::kLevelBoss:
        if (d->bossSpawner) {
          d->bossSpawner->StartBossPassIntro();
          d->bossSpawner->StartBoss();
        }
        tutorials->CheckForBossTutorial();
        break;
      case u_gameplay_manager::kLevelNone:
        break;
    }
  });

  directorGo->SetActive(true);
}

// ---- State dump ---------------------------------------------------------------------------------

// The normal level's mini-boss: which one runs beside the track and what it is doing.
nlohmann::json DumpMiniBoss(const UGameplayManager& d) {
  const MyLevelsChecker* checker = d.normalChecker;
  const MiniBossRex* rex = checker && checker->auto_isMiniRex ? d.miniBossRexRef : nullptr;
  const MiniBossVelos* velos = checker && checker->auto_isMiniVelo ? d.miniBossVeloRef : nullptr;
  auto playing = [](const engine::Tween* t) { return t && t->isPlaying(); };
  auto phase = [](bool left, bool paused, bool lunging, bool chasing) {
    return left      ? "left"
           : paused  ? "paused"
           : lunging ? "lunging"
           : chasing ? "chasing"
                     : "waiting";
  };
  if (rex)
    return {{"active", "rex"},
            {"phase", phase(rex->auto_hasLeft, rex->auto_isPaused, playing(rex->tweenAttack),
                            rex->auto_isCanAttack || playing(rex->tweenIntro))},
            {"lunges", rex->auto_lunges}};
  if (velos)
    return {{"active", "velos"},
            {"phase", phase(velos->auto_hasLeft, velos->auto_isPaused,
                            velos->auto_isWarned || playing(velos->tweenAttack_up) ||
                                playing(velos->tweenAttack_down),
                            velos->auto_isCanAttack || playing(velos->tweenIntro))},
            {"lunges", velos->auto_lunges}};
  return {{"active", "none"}, {"phase", "none"}, {"lunges", 0}};
}

// What can stop the runner near it: the world box of each knock or stop volume switched on,
// with the help picture it shows after a death. Scripts read it to see what comes down which
// lane, and when.
nlohmann::json DumpHazards(const engine::Vec3& runnerAt) {
  nlohmann::json hazards = nlohmann::json::array();
  engine::Engine::Current().ForEachObject([&](GameObject& o) {
    const auto* knock = o.GetComponent<u_obstacle_ontriggerenter::UObstacleOnTriggerEnter>();
    const bool stops = knock || (o.GetComponent<Hurtbox>() && o.name() != "Detector");
    auto* box = stops ? o.GetComponent<engine::BoxCollider>() : nullptr;
    if (!box || !box->enabled()) return;
    Vec3 lo(1e9f), hi(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local =
          box->center() +
          box->size() * 0.5f * Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
      const Vec3 world = o.transform().TransformPoint(local);
      lo = glm::min(lo, world);
      hi = glm::max(hi, world);
    }
    if (hi.x < runnerAt.x - 10 || lo.x > runnerAt.x + 60) return;
    hazards.push_back(
        {{"name", o.transform().parent() ? o.transform().parent()->gameObject().name() : o.name()},
         {"help", knock ? knock->helpType : ""},
         {"x", {lo.x, hi.x}},
         {"y", {lo.y, hi.y}},
         {"z", {lo.z, hi.z}}});
  });
  return hazards;
}

// The running level: its type, its timer, what its spawners have out and whether they still
// spawn; the boss's life steps left and its roadside items; the mini-boss.
nlohmann::json DumpLevel(const UGameplayManager& d) {
  nlohmann::json level = {{"type", d.auto_isChanger ? "corridor" : d.auto_currentLevelType}};
  if (engine::Tween* timer = d.tweenLevelDuration)
    level["timer"] = {{"seconds", timer->duration()},
                      {"elapsed", timer->normalizedTime() * timer->duration()},
                      {"running", timer->isPlaying()}};
  const std::string pool = u_stampede_spawner::kPoolStampedeObstacles;
  level["herdAlive"] = engine::Pools::Exists(pool) ? engine::Pools::Get(pool).spawnedCount() : 0;
  if (auto* sp = d.stampedeSpawner)
    level["stampede"] = {{"difficulty", sp->stampedeDificultyLevel},
                         {"spawned", sp->auto_spawnedCounter},
                         {"spawningFinished", sp->auto_isSpawningFinished},
                         {"iconsSpent", sp->auto_disabledIconsCounter}};
  if (auto* boss = d.bossSpawner) {
    const int steps =
        boss->bossLifeFillbar
            ? static_cast<int>(
                  std::ceil(boss->bossLifeFillbar->fillAmount() / boss->auto_lifeToRest - 0.01f))
            : 0;
    level["boss"] = {{"difficulty", boss->bossDificultyLevel},
                     {"selectedBoss", boss->auto_selectedBossInt},
                     {"lifeStepsLeft", steps},
                     {"spawned", boss->auto_spawnedCounter},
                     {"spawningFinished", boss->auto_isSpawningFinished}};
    const char* bossPool = u_boss_vexal_guard::kPoolBossItems;
    level["bossObstaclesAlive"] =
        engine::Pools::Exists(bossPool) ? engine::Pools::Get(bossPool).spawnedCount() : 0;
    if (auto* items =
            boss->gameObject().GetComponentInChildren<u_boss_items_spawner::UBossItemsSpawner>(
                true)) {
      const engine::Spawner* spawner = items->spawnerItems.get();
      const std::string itemsPool = spawner ? spawner->pool : "";
      level["bossItems"] = {{"alive", !itemsPool.empty() && engine::Pools::Exists(itemsPool)
                                          ? engine::Pools::Get(itemsPool).spawnedCount()
                                          : 0},
                            {"sinceLastTree", items->auto_sinceLastSpecial},
                            {"specialCounter", items->auto_specialCounter},
                            {"trees", items->auto_specialsSpawned},
                            {"nextIsTree", items->auto_isNextSpecial}};
    }
  }
  level["miniBoss"] = DumpMiniBoss(d);
  return level;
}

void FillRun(nlohmann::json& game) {
  // The director as registered with the game manager (a search of every object, the pools'
  // waiting ones too, made the dumps of a watched run slow).
  UGameplayManager* d = nullptr;
  if (GameManager* gm = GameManager::instance.get())
    if (GameObject* go = gm->auto_gameplayManagerGO.get()) d = go->GetComponent<UGameplayManager>();
  if (!d) d = engine::FindObjectOfType<UGameplayManager>(true);
  if (!d) return;
  game["run"] = {
      {"collectedLifes", d->collectedLifes},   {"collectedCoins", d->collectedCoins},
      {"collectedAmbars", d->collectedAmbars}, {"runnedMeters", d->runnedMeters},
      {"runnedScore", d->runnedScore},         {"bonusScore", d->bonusScore},
      {"levelsCompleted", d->levelsCompleted}, {"enemiesDefeated", d->enemiesDefeated},
      {"resuCounter", d->resuCounter},         {"auto_currentLevelType", d->auto_currentLevelType},
      {"auto_isChanger", d->auto_isChanger}};
  game["level"] = DumpLevel(*d);
  if (auto* runner = d->playerControllerRef) {
    const Vec3 at = runner->transform().position();
    game["runner"] = {{"character", runner->auto_currentPlayerSO.playerID},
                      {"lane", runner->currentLaneIndex},
                      {"grounded", runner->auto_isGrounded},
                      {"sliding", runner->auto_isSliding},
                      {"hitting", runner->auto_isHitting},
                      {"dead", runner->auto_isDead},
                      {"helpType", runner->auto_helpTypePasser},
                      {"x", at.x},
                      {"y", at.y},
                      {"z", at.z}};
    game["level"]["hazards"] = DumpHazards(at);
  }
}

}  // namespace

std::string MenuScene() {
  if (engine::SceneManager::Exists("1_QM_Menu")) return "1_QM_Menu";
  if (engine::SceneManager::Exists("0_QM_Intro")) return "0_QM_Intro";
  return kGameplayScene;
}

void LoadSceneFromRun(const std::string& scene) {
  if (engine::SceneManager::Exists(LoadingSceneManager::kLoadingScene)) {
    LoadingSceneManager::LoadScene(scene);
  } else {
    engine::LogInfo("No loading scene: '{}' loads straight", scene);
    engine::SceneManager::LoadScene(scene);
  }
}

void RegisterGameplayScene() {
  if (engine::SceneManager::Exists(kGameplayScene)) return;
  engine::SceneManager::Register(kGameplayScene, BuildGameplayScene);
  engine::StateDump::AddGameFiller(FillRun);
}
