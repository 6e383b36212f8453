/*
 * Directs a run as an alternation of levels and corridors, with auto_isChanger telling which comes
 * next. RestartLevelType switches on the objects of the segment, StartRun brings the runner in,
 * ON_LEVEL_ENTER starts the scroll, FinishLevel asks for a level's end room, ON_LEVEL_EXIT stops
 * things and flips the flag, and OnChangerDisableAll clears up and goes round again. A death
 * leaves this cycle through OnKnockbackPlayer, and then either ResumeAfterRevive returns to the
 * same level or ShowGameOver ends the run. Steps that differ by level type branch on the text in
 * auto_currentLevelType.
 */
#include "game/run/UGameplayManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/pools/Pools.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberFormat.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyMusicComponent.h"
#include "game/foundation/WaitExtansion.h"
#include "game/run/Baliza.h"
#include "game/run/ChangerManager.h"
#include "game/run/MiniBosses.h"
#include "game/run/MyLevelsChecker.h"
#include "game/run/MyPlayLookBack.h"
#include "game/run/UBossSpawner.h"
#include "game/run/UEnemySpawner.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "game/run/UPlayerController.h"
#include "game/run/UStampedeSpawner.h"
#include "game/scenes/GameplayScene.h"
#include "game/screens/MenuTutorial.h"
#include "game/screens/UUiInGame.h"
#include "game/screens/UiPanelReward.h"
#include "game/services/MyAchievementsHelper.h"
#include "game/services/MyAdsManager.h"
#include "game/world/Backgrounds.h"
#include "game/world/MyCurvedWorldHelper.h"
#include "game/world/MyJiggle.h"
#include "game/world/myEnvironmentColors.h"

namespace u_gameplay_manager {
namespace {

constexpr float kStartOfferWait = 1.0f;  // real seconds
constexpr float kDeathWait = 1.7f;       // real seconds, no help picture
constexpr float kDeathHelpWait = 3.0f;   // real seconds, with a help picture
constexpr float kReviveWait = 3.0f;      // real seconds

GameManager* Gm() {
  return GameManager::instance.get();
}

// Null when there is no game manager or its ads object is of another type; the callers then skip
// the ads and the run goes on without them.
MyAdsManager* Ads() {
  GameManager* gm = Gm();
  return gm ? dynamic_cast<MyAdsManager*>(gm->myAdsManager.get()) : nullptr;
}

void SetActive(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void Play(engine::Tween* t) {
  if (t) t->PlayForward();
}

}  // namespace

// Compares with LevelTypeName, so the two stay inverse when a name changes there. The match is
// exact: "Boss" or an empty text gives kLevelNone, which callers must keep away from array
// indexes.
LevelType LevelTypeOf(const std::string& name) {
  for (LevelType type : {kLevelNormal, kLevelStampede, kLevelBoss})
    if (name == LevelTypeName(type)) return type;
  return kLevelNone;
}

const char* LevelTypeName(LevelType type) {
  switch (type) {
    case kLevelNormal:
      return "normal";
    case kLevelStampede:
      return "stampede";
    case kLevelBoss:
      return "boss";
    case kLevelNone:
      break;
  }
  return "";
}

// ---- Run start --------------------------------------------------------------------------------

void UGameplayManager::OnStart() {
  if (normalChecker) normalChecker->ShuffleValleyLevelsPath();
  GameManager* gm = Gm();
  if (gm) gm->LoadStartVolume();

  gameplayGuideCounter = 0;
  const GameplayMode mode = gm ? gm->gameplayMode : GameplayMode::Auto;
  // Under Auto this is just a first value, since RestartLevelType takes the type from the guide
  // when it sets up a level; in the other modes it leaves the value set here alone.
  auto_currentLevelType = LevelTypeName(mode == GameplayMode::ForceStampede ? kLevelStampede
                                        : mode == GameplayMode::ForceBoss   ? kLevelBoss
                                                                            : kLevelNormal);

  if (gm) {
    gm->auto_gameplayManagerGO = &gameObject();
    gm->auto_normalSpawnerGO = normalEnemySpawner;
    gm->auto_stampedeSpawnerGO = stampedeEnemySpawner;
    gm->auto_bossSpawnerGO = bossEnemySpawner;
  }
  SetRunAnimation(0);

  SetActive(myCanvasGameplay, true);
  SetActive(myCanvasFinal, false);
  SetActive(panelBlack, true);
  Play(tweenIntro);
  if (gm) gm->estadoActual = EstadosDelJuego::Jugando;

  collectedCoins = 0;
  collectedAmbars = 0;
  SetActive(panelStartStrong, false);
  SetActive(dummyLevels, false);
  DisableControls();
  // While levelsCompleted is 0 this prepares the first level without starting it; the start offer
  // below decides when StartRun is called.
  RestartLevelType();
  collectedLifes = 1;
  if (uiGameplayRef) uiGameplayRef->SetLifes();

  // The rewarded interstitial is tried first, then the video, and auto_isInterstitial records
  // which one OnStartStrongPlayAd must show. With neither ready the run starts at once; otherwise
  // it waits for the answer to the offer.
  WaitExtansion::Wait(this, kStartOfferWait, [this] {
    MyAdsManager* ads = Ads();
    if (ads && ads->IsRewardedInterstitialAvailable()) {
      auto_isInterstitial = true;
      SetActive(panelStartStrong, true);
    } else if (ads && ads->IsRewardedVideoAvailable()) {
      auto_isInterstitial = false;
      SetActive(panelStartStrong, true);
    } else {
      StartRun();
    }
  });
}

// ---- Start offer ------------------------------------------------------------------------------

void UGameplayManager::OnStartStrongPlayAd() {
  MyAdsManager* ads = Ads();
  if (!ads) return;
  if (auto_isInterstitial)
    ads->ShowRewardedInterstitial();
  else
    ads->ShowRewardedVideo(VideoType::ExtraLifes);
}

// Sets the lives to 3 instead of adding to them. The panel is switched on before ShowReward is
// called on it, and StartRun is not called from here.
void UGameplayManager::OnStartStrongSuccess() {
  collectedLifes = 3;
  if (uiGameplayRef) uiGameplayRef->SetLifes();  // the display shows every change of the lives
  SetActive(panelStartStrong, false);
  SetActive(panelRewardLifes, true);
  if (panelRewardLifes)
    if (auto* reward = panelRewardLifes->GetComponent<UiPanelReward>())
      reward->ShowReward(RewardType::ExtraLifes);
}

void UGameplayManager::OnStartStrongFail() {
  SetActive(panelStartStrong, false);
  StartRun();
}

void UGameplayManager::AddLife() {
  ++collectedLifes;
  if (uiGameplayRef) uiGameplayRef->SetLifes();
  SetActive(panelStartStrong, false);
  StartRun();
}

// ---- Segment cycle ----------------------------------------------------------------------------

void UGameplayManager::RestartLevelType() {
  // The level objects go off first, so switching on the chosen segment's objects runs their
  // switch-on hooks again and those of the other types do not stay active.
  if (myJiggler) myJiggler->ResetJiggle();
  SetLevelObjectsActive(false);
  SetTopPanelsActive(false);
  if (playerRef) {
    playerRef->transform().SetPosition(engine::Vec3(-5, 0, 0));
    playerRef->SetActive(true);
  }

  // A corridor needs its own object and lighting; the level objects stay off and the guide is not
  // read.
  if (auto_isChanger) {
    SetActive(changerGo, true);
    if (globalColorsRef) {
      globalColorsRef->SetCustomColor(timeSoChanger);
      globalColorsRef->SetRimLight(0);
    }
  } else {
    if (globalColorsRef) globalColorsRef->SetGlobalColor();
    GameManager* gm = Gm();
    if (!gm || gm->gameplayMode == GameplayMode::Auto) {
      // The guide is a cycle of four levels, positions 0 to 3: after the fourth the counter is 4
      // and goes back to 0. A shorter guide wraps earlier, with a warning: with three entries,
      // counter 3 becomes 0. An empty guide also passes here and ends up with a normal level.
      if (gameplayGuideCounter > 3) gameplayGuideCounter = 0;
      if (gameplayGuideCounter >= static_cast<int>(array_gameplayGuide.size())) {
        engine::LogWarning("Run guide has {} entries; level {} takes entry 0",
                           array_gameplayGuide.size(), gameplayGuideCounter);
        gameplayGuideCounter = 0;
      }
      auto_currentLevelType = array_gameplayGuide.empty()
                                  ? std::string(LevelTypeName(kLevelNormal))
                                  : array_gameplayGuide[gameplayGuideCounter];
    }
    const LevelType type = LevelTypeOf(auto_currentLevelType);
    if (type == kLevelNormal) {
      SetActive(normalLevelChecker, true);
      SetActive(normalLevelManager, true);
      SetActive(normalEnemySpawner, true);
      if (normalChecker) normalChecker->Check();
    } else if (type == kLevelStampede) {
      SetActive(stampedeLevelManager, true);
      SetActive(stampedeEnemySpawner, true);
    } else if (type == kLevelBoss) {
      SetActive(bossLevelManager, true);
      SetActive(bossEnemySpawner, true);
    } else {
      engine::LogWarning("Unknown level type '{}': the level has no rooms", auto_currentLevelType);
    }
    // The type is used as an index below, so an unknown type has to be kept out.
    if (type != kLevelNone) {
      if (tweenLevelDuration) tweenLevelDuration->SetDuration(array_dificultyDuration[type]);
      if (globalColorsRef) globalColorsRef->SetRimLight(type);
    }
    if (!array_gameplayTopPanels.empty()) SetActive(array_gameplayTopPanels[0], true);
  }

  if (!array_tweensCameraReset.empty()) Play(array_tweensCameraReset[0]);
  // Once a level has been completed, the next segment starts by itself. Before that, the start
  // offer calls StartRun.
  if (levelsCompleted > 0) StartRun();
}

// Rewinds the duration tween but does not play it; ON_LEVEL_ENTER does that for a level, so the
// time before that call does not count.
void UGameplayManager::StartRun() {
  if (tweenLevelDuration) tweenLevelDuration->ResetToStart();
  Play(tweenIntroPlayer);
  SetRunAnimation(1);
  if (normalChecker) {
    if (normalChecker->auto_isMiniVelo && miniBossVeloRef) miniBossVeloRef->PlayIntro();
    if (normalChecker->auto_isMiniRex && miniBossRexRef) miniBossRexRef->PlayIntro();
  }
}

void UGameplayManager::ON_LEVEL_ENTER() {
  SetBeacon(true);
  if (playerControllerRef) {
    playerControllerRef->auto_isControlsEnabled = true;
    playerControllerRef->auto_linesClamp = engine::Vec2(1, 3);
  }
  if (uiGameplayRef) uiGameplayRef->ShowStartLevel();
  if (myJiggler) myJiggler->StartJiggle();

  // The corridor returns before the duration tween is played, so that tween does not time it.
  if (auto_isChanger) {
    if (changerManRef) changerManRef->StartScroll();
    PlayCamera(kCameraCorridor);
    PlayMusic(kMusicCorridor, true);
    if (playerControllerRef) playerControllerRef->auto_isNormalControls = true;
    if (cwHelperRef) cwHelperRef->SetCurvedNormal();
    return;
  }

  Play(tweenLevelDuration);
  auto* look = playerControllerRef ? playerControllerRef->auto_lookAnimatorRef : nullptr;
  switch (LevelTypeOf(auto_currentLevelType)) {
    case kLevelNormal: {
      SetGeneratorScroll(normalLevelGenRef, true);
      if (cwHelperRef) cwHelperRef->SetCurvedNormal();
      PlayMusic(kMusicNormal, true);
      if (look) look->StopLookBack();
      if (playerControllerRef) playerControllerRef->auto_isNormalControls = true;
      if (bgScrollHelperRef) bgScrollHelperRef->StatScroll(false);
      const bool velo = normalChecker && normalChecker->auto_isMiniVelo;
      const bool rex = normalChecker && normalChecker->auto_isMiniRex;
      PlayCamera(velo ? kCameraNormalRaptors : rex ? kCameraNormalRex : kCameraNormal);
      break;
    }
    case kLevelStampede:
      SetGeneratorScroll(stampedeLevelGenRef, true);
      if (cwHelperRef) cwHelperRef->PlayCurvedWorldStampede();
      PlayMusic(kMusicStampede, true, 3);
      if (look) look->StartLookBack();
      if (playerControllerRef) playerControllerRef->auto_isNormalControls = false;
      if (bgScrollHelperRef) bgScrollHelperRef->StatScroll(true);
      PlayCamera(kCameraStampede);
      break;
    case kLevelBoss:
      SetGeneratorScroll(bossLevelGenRef, true);
      if (cwHelperRef) cwHelperRef->SetCurvedBoss();
      PlayMusic(kMusicBoss, true, 3);
      if (look) look->StartLookBack();
      if (playerControllerRef) playerControllerRef->auto_isNormalControls = false;
      if (bgScrollHelperRef) bgScrollHelperRef->StatScroll(true);
      Play(tweenBossIntro);
      PlayCamera(kCameraBoss);
      break;
    default:
      break;
  }
}

// Ends a level in two steps: new enemies stop now, and after a wait set per level type the end
// room is requested, which gives those already on the track time to leave. The request is just a
// flag; the generator acts on it at its next recycle.
void UGameplayManager::FinishLevel() {
  switch (LevelTypeOf(auto_currentLevelType)) {
    case kLevelNormal:
      if (normalEnemySpRef) normalEnemySpRef->auto_startRoomsCounter = 0;
      WaitExtansion::Wait(this, array_waitForEnemiesDisappear[kLevelNormal], [this] {
        if (normalLevelGenRef) normalLevelGenRef->isEndRoom = true;
        // The flags are read when the wait ends, not when it is started.
        if (normalChecker && normalChecker->auto_isMiniVelo && miniBossVeloRef)
          miniBossVeloRef->PlayOutro();
        if (normalChecker && normalChecker->auto_isMiniRex && miniBossRexRef)
          miniBossRexRef->PlayOutro();
      });
      break;
    case kLevelStampede:
      if (stampedeSpawner) stampedeSpawner->StopStampedeEnemies();
      WaitExtansion::Wait(this, array_waitForEnemiesDisappear[kLevelStampede], [this] {
        if (stampedeLevelGenRef) stampedeLevelGenRef->SetEndRoom();
      });
      break;
    case kLevelBoss:
      if (bossSpawner) bossSpawner->StopSpawnBossObstacles();
      WaitExtansion::Wait(this, array_waitForEnemiesDisappear[kLevelBoss], [this] {
        if (bossLevelGenRef) bossLevelGenRef->SetEndRoom();
      });
      break;
    default:
      break;
  }
}

// Closes a level or a corridor and flips auto_isChanger, so the next RestartLevelType builds the
// other kind. The level objects stay on here; OnChangerDisableAll switches them off.
void UGameplayManager::ON_LEVEL_EXIT() {
  SetBeacon(false);
  if (myJiggler) myJiggler->StopJiggle();
  DisableControls();
  if (bgScrollHelperRef) bgScrollHelperRef->StopScroll();
  if (playerControllerRef) {
    playerControllerRef->ForceResetToCenterLane();
    if (auto* look = playerControllerRef->auto_lookAnimatorRef) look->StopLookBack();
  }
  SetActive(panelBlack, true);
  Play(tweenLevelChanger);
  Play(tweenFinishPlayerOut);

  if (auto_isChanger) {
    if (changerManRef) changerManRef->StopScroll();
    PlayMusic(kMusicCorridor, false);
    auto_isChanger = false;
  } else {
    // Corridors do not move the guide on: the level after entry 1 is entry 2, even though a
    // corridor lies between them.
    ++gameplayGuideCounter;
    switch (LevelTypeOf(auto_currentLevelType)) {
      case kLevelNormal:
        SetGeneratorScroll(normalLevelGenRef, false);
        PlayMusic(kMusicNormal, false);
        // Raises the type just played and no other. The number may pass the top here, 2 becoming
        // 3; SetNormalDificulty brings it back to 2 when it is next applied.
        if (normalEnemySpRef) normalEnemySpRef->normalDificultyLevel += 1;
        if (normalChecker) {
          normalChecker->auto_isMiniVelo = false;
          normalChecker->auto_isMiniRex = false;
        }
        break;
      case kLevelStampede:
        SetGeneratorScroll(stampedeLevelGenRef, false);
        PlayMusic(kMusicStampede, false);
        if (stampedeSpawner) stampedeSpawner->stampedeDificultyLevel += 1;
        break;
      case kLevelBoss:
        SetGeneratorScroll(bossLevelGenRef, false);
        PlayMusic(kMusicBoss, false);
        if (bossSpawner) bossSpawner->bossDificultyLevel += 1;
        break;
      default:
        break;
    }
    if (LevelTypeOf(auto_currentLevelType) != kLevelNone)
      if (auto* achievements = AchievementsOf())
        achievements->CheckGameChanger(auto_currentLevelType);
    auto_isChanger = true;
  }

  // auto_isChanger has been flipped by now, so the corridor object itself tells what has ended: it
  // is still on when a corridor closes. Thus levels are counted and corridors are not, and three
  // levels raise the bonus by 150.
  if (!changerGo || !changerGo->activeInHierarchy()) {
    ++levelsCompleted;
    auto_currentBonusScore += 50;
  }
}

// The pools are emptied before RestartLevelType. In the other order, rooms that a generator builds
// on being switched on would be despawned at once.
void UGameplayManager::OnChangerDisableAll() {
  SetLevelObjectsActive(false);
  SetActive(changerGo, false);
  SetActive(playerRef, false);
  engine::Pools::DespawnAllPools();
  SetTopPanelsActive(false);
  RestartLevelType();
}

// ---- Death, revive, game over -----------------------------------------------------------------

void UGameplayManager::OnKnockbackPlayer() {
  // Freezes the run instead of taking it down: music is paused, not faded, and the rooms and the
  // duration tween keep their positions, so ResumeAfterRevive can go on from the same place.
  const bool velo = normalChecker && normalChecker->auto_isMiniVelo;
  const bool rex = normalChecker && normalChecker->auto_isMiniRex;
  switch (LevelTypeOf(auto_currentLevelType)) {
    case kLevelNormal:
      PauseMusic(kMusicNormal, true);
      if (velo && miniBossVeloRef) miniBossVeloRef->PauseMiniBossVelos();
      if (rex && miniBossRexRef) miniBossRexRef->PauseMiniBoss();
      break;
    case kLevelStampede:
      PauseMusic(kMusicStampede, true);
      if (stampedeSpawner) stampedeSpawner->PauseStampede();
      break;
    case kLevelBoss:
      PauseMusic(kMusicBoss, true);
      if (bossSpawner) bossSpawner->PauseBoss();
      break;
    default:
      break;
  }

  SetActive(panelHurt, true);
  Play(tweenHurtPanel);
  // The run's messages close: the help picture and the revive offer come in their place.
  if (uiGameplayRef) {
    SetActive(uiGameplayRef->panelLevelStarting, false);
    SetActive(uiGameplayRef->panelCurrentMeters, false);
  }
  SetBeacon(false);
  SetRunAnimation(0);
  // Disabled rather than reset, so the level's remaining time survives a revive.
  if (tweenLevelDuration) tweenLevelDuration->SetEnabled(false);
  if (myJiggler) myJiggler->StopJiggle();
  DisableControls();
  if (bgScrollHelperRef) bgScrollHelperRef->StopScroll();
  StopAllGeneratorsScroll();

  if (auto_helpType.empty()) {
    WaitExtansion::Wait(this, kDeathWait, [this] { AfterDeathWait(); });
    return;
  }
  SetActive(panelHelp, true);
  // Clears the pictures of an earlier death first. "both" then lights images 0 and 2, and an
  // unknown text leaves the panel without one of these pictures.
  for (auto* image : array_imageHelp)
    SetActive(image, false);
  if (auto_helpType == "jump") {
    SetActive(array_imageHelp[0], true);
  } else if (auto_helpType == "hit") {
    SetActive(array_imageHelp[1], true);
  } else if (auto_helpType == "slide") {
    SetActive(array_imageHelp[2], true);
  } else if (auto_helpType == "both") {
    SetActive(array_imageHelp[0], true);
    SetActive(array_imageHelp[2], true);
  }
  Play(tweenHelpPanel);
  WaitExtansion::Wait(this, kDeathHelpWait, [this] {
    SetActive(panelHelp, false);
    AfterDeathWait();
  });
}

// resuCounter rises at each approved revive, so values 0, 1 and 2 lead to the offer and 3 leads to
// game over: three revives at most, counting from 0.
void UGameplayManager::AfterDeathWait() {
  if (resuCounter > 2)
    ShowGameOver();
  else
    ShowSaveMe();
}

void UGameplayManager::ShowSaveMe() {
  if (auto* ads = Ads()) ads->ShowBannerBottom();
  SetActive(panelSaveMe, true);
}

void UGameplayManager::OnResurrectAproved() {
  ++resuCounter;
  SetActive(panelSaveMe, false);
  if (auto* ads = Ads()) ads->HideBanner();
  SetActive(panelHelp, false);
  SetActive(panelResuTimer, true);
  WaitExtansion::Wait(this, kReviveWait, [this] { ResumeAfterRevive(); });
}

// Undoes OnKnockbackPlayer in the same level. The difficulties are lowered before the switch,
// because the calls there apply the new number: a normal level 2 goes to 1 and, unless a level is
// forced, the generator gets the speed of row 1.
void UGameplayManager::ResumeAfterRevive() {
  SetRunAnimation(1);
  SetBeacon(true);
  if (tweenLevelDuration) tweenLevelDuration->SetEnabled(true);
  if (playerControllerRef) {
    playerControllerRef->auto_isControlsEnabled = true;
    playerControllerRef->ForceResetToCenterLane();
    playerControllerRef->OnResurrect();
  }
  LowerAllDifficulties();

  switch (LevelTypeOf(auto_currentLevelType)) {
    case kLevelNormal:
      PauseMusic(kMusicNormal, false);
      SetGeneratorScroll(normalLevelGenRef, true);
      if (normalEnemySpRef) normalEnemySpRef->SetNormalDificulty();
      if (normalChecker && normalChecker->auto_isMiniVelo && miniBossVeloRef)
        miniBossVeloRef->UnPauseMiniBossVelos();
      if (normalChecker && normalChecker->auto_isMiniRex && miniBossRexRef)
        miniBossRexRef->UnPauseMiniBoss();
      break;
    case kLevelStampede:
      PauseMusic(kMusicStampede, false);
      SetGeneratorScroll(stampedeLevelGenRef, true);
      if (stampedeSpawner) {
        stampedeSpawner->SetStampedeDificulty();
        stampedeSpawner->StartStampedeEnemies();
      }
      break;
    case kLevelBoss:
      PauseMusic(kMusicBoss, false);
      SetGeneratorScroll(bossLevelGenRef, true);
      if (bossSpawner) {
        bossSpawner->RestartBoss();
        bossSpawner->SetBossDificulty();
        bossSpawner->UnPauseBoss();
      }
      break;
    default:
      break;
  }
}

// Lowers the three types together, though ResumeAfterRevive applies just the one being played. A
// normal level at 0 goes to -1 and is clamped to 0 when applied.
void UGameplayManager::LowerAllDifficulties() {
  if (normalEnemySpRef) normalEnemySpRef->normalDificultyLevel -= 1;
  if (stampedeSpawner) stampedeSpawner->stampedeDificultyLevel -= 1;
  if (bossSpawner) bossSpawner->bossDificultyLevel -= 1;
}

// Spawners and level managers go off before the pools are emptied, as in OnChangerDisableAll. The
// counters are left alone, so the coins and ambars of the run can still be read.
void UGameplayManager::ShowGameOver() {
  if (auto* ads = Ads()) ads->HideBanner();
  SetActive(panelSaveMe, false);
  SetActive(normalEnemySpawner, false);
  SetActive(stampedeEnemySpawner, false);
  SetActive(bossEnemySpawner, false);
  SetActive(normalLevelChecker, false);
  SetActive(normalLevelManager, false);
  SetActive(stampedeLevelManager, false);
  SetActive(bossLevelManager, false);
  engine::Pools::DespawnAllPools();
  SetActive(dummyLevels, false);
  SetActive(playerRef, false);
  if (myJiggler) myJiggler->StopJiggle();
  if (!array_tweensCameraReset.empty()) Play(array_tweensCameraReset[0]);
  SetActive(myCanvasGameplay, false);
  SetActive(myCanvasFinal, true);
  if (asAmbience) asAmbience->Stop();
}

// ---- Counters -----------------------------------------------------------------------------------

void UGameplayManager::AddBonus(int /*cuantity*/, engine::Transform* spawnPoint) {
  // The amount passed in is not used: the bonus is auto_currentBonusScore, which grows by 50 per
  // completed level. The 3D text needs a spawn point, while the text itself is set in either case.
  bonusScore += auto_currentBonusScore;
  if (bonusText3D && spawnPoint) {
    bonusText3D->transform().SetPosition(spawnPoint->position());
    bonusText3D->transform().SetRotation(spawnPoint->localRotation());
    bonusText3D->SetActive(true);
  }
  if (bonusText) bonusText->text = "+" + engine::FormatThousands(auto_currentBonusScore);
}

void UGameplayManager::SpawnAmbar(bool onlyAmbars) {
  // Of the values 0 to 9, six give 1 ambar or 7 coins, three (6 to 8) give 2 or 10, and 9 gives 3
  // or 13. Both counts are stored, as the kind is drawn afterwards.
  const int r = engine::Random::Range(0, 10);
  if (r <= 5) {
    auto_ambarsCount = 1;
    auto_coinsCount = 7;
  } else if (r >= 9) {
    auto_ambarsCount = 3;
    auto_coinsCount = 13;
  } else {
    auto_ambarsCount = 2;
    auto_coinsCount = 10;
  }
  engine::ParticleSystem* system = ps_ambars;
  int count = auto_ambarsCount;
  // onlyAmbars skips the second draw; otherwise coins come on one of two values.
  if (!onlyAmbars && engine::Random::Range(0, 2) == 1) {
    system = ps_coins;
    count = auto_coinsCount;
  }
  if (system) {
    system->SetBursts({{0.0f, count}});
    system->Play();
  }
  Play(tweenCamZoom);
}

// ---- Controls and buttons -----------------------------------------------------------------------

void UGameplayManager::DisableControls() {
  if (playerControllerRef) playerControllerRef->auto_isControlsEnabled = false;
  for (auto* panel : array_panelsControls)
    SetActive(panel, false);
}

// Time scale 0 stops what moves by delta time, such as the room chains; sound is paused separately
// through the listener.
void UGameplayManager::OnPauseGame() {
  if (auto* ads = Ads()) ads->ShowBannerBottom();
  SetActive(panelPause, true);
  engine::Time::SetTimeScale(0);
  engine::AudioListener::SetPause(true);
}

void UGameplayManager::OnUnPauseGame() {
  if (auto* ads = Ads()) ads->HideBanner();
  engine::Time::SetTimeScale(1);
  SetActive(panelPause, false);
  engine::AudioListener::SetPause(false);
}

void UGameplayManager::OnRestartGame() {
  LeaveScene(kGameplayScene);
}

void UGameplayManager::OnBackToMenu() {
  LeaveScene(MenuScene());
}

// Time scale and listener pause are global and may still be set by OnPauseGame. Without the reset
// the next scene would start frozen and silent.
void UGameplayManager::LeaveScene(const std::string& scene) {
  engine::Time::SetTimeScale(1);
  engine::AudioListener::SetPause(false);
  if (auto* ads = Ads()) ads->HideBanner();
  LoadSceneFromRun(scene);
}

// The page is chosen before the tutorial is switched on and shown after it. The level type serves
// as page number, and an unknown type opens page 0.
void UGameplayManager::OnClickTutorial() {
  GameManager* gm = Gm();
  if (!gm) return;
  auto* tutorial = dynamic_cast<MenuTutorial*>(gm->tutorialsScriptRef.get());
  const LevelType type = LevelTypeOf(auto_currentLevelType);
  if (tutorial) tutorial->auto_currentPage = type == kLevelNone ? 0 : type;
  SetActive(gm->tutorialsGo.get(), true);
  if (tutorial) tutorial->ShowPage();
}

// ---- Helpers -----------------------------------------------------------------------------------

void UGameplayManager::SetLevelObjectsActive(bool on) {
  for (auto* o : {normalLevelChecker, normalLevelManager, normalEnemySpawner, stampedeLevelManager,
                  stampedeEnemySpawner, bossLevelManager, bossEnemySpawner})
    SetActive(o, on);
}

void UGameplayManager::SetTopPanelsActive(bool on) {
  for (auto* panel : array_gameplayTopPanels)
    SetActive(panel, on);
}

// The slot is the index, so the tweens in the scene must stand in the enum's order.
void UGameplayManager::PlayCamera(CameraSlot slot) {
  Play(array_tweensCamera[slot]);
}

// The delay counts only for a fade-in; zero or less fades in at once.
void UGameplayManager::PlayMusic(MusicSlot slot, bool fadeIn, float delay) {
  MyMusicComponent* music = array_musics[slot];
  if (!music) return;
  if (!fadeIn)
    music->FadeOutMusic();
  else if (delay > 0)
    music->FadeInMusicWithDelay(delay);
  else
    music->FadeInMusic();
}

void UGameplayManager::PauseMusic(MusicSlot slot, bool pause) {
  MyMusicComponent* music = array_musics[slot];
  if (!music) return;
  if (pause)
    music->PauseMusic();
  else
    music->UnPauseMusic();
}

void UGameplayManager::SetGeneratorScroll(u_gameplay_level_generation::UGameplayLevelGenerator* gen,
                                          bool on) {
  // Sets just the flag; the generator tests it before recycling or moving rooms, so a stopped
  // chain stands still and intact.
  if (gen) gen->isStartScroll = on;
}

void UGameplayManager::StopAllGeneratorsScroll() {
  SetGeneratorScroll(normalLevelGenRef, false);
  SetGeneratorScroll(stampedeLevelGenRef, false);
  SetGeneratorScroll(bossLevelGenRef, false);
}

void UGameplayManager::SetBeacon(bool travel) {
  if (balizaRef) balizaRef->startTravel = travel;
}

void UGameplayManager::SetRunAnimation(float value) {
  if (playerControllerRef) playerControllerRef->auto_xVelocityHelper = value;
}

}  // namespace u_gameplay_manager
