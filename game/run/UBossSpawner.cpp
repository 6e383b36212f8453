/*
 * Runs the boss level from the choice of the dinosaur to its departure. Each switch-on applies the
 * difficulty row, chooses a boss and refills the life bar; the scene then calls StartBoss and
 * StartSpawnBossObstacles. From there SpawnBossObstacle places one step of obstacles, ambars or
 * coins and arms the next step after a random wait. Pausing cancels the pending step and resuming
 * arms a new one, while auto_isSpawningFinished, set by an empty life bar or by StopBossSpawner,
 * blocks both until the next switch-on.
 */
#include "game/run/UBossSpawner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/pools/Spawner.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/foundation/MyRandomIntNoRepeat.h"
#include "game/foundation/RandomIntPicker.h"
#include "game/run/MyBossHelper.h"
#include "game/run/UGameplayLevelGenerator.h"
#include "game/screens/UUiInGame.h"

namespace u_boss_spawner {

namespace {

GameManager* Gm() {
  return GameManager::instance.get();
}

void PlayFromStart(engine::Tween* t) {
  if (t) t->PlayForward();
}

void Reset(engine::Tween* t) {
  if (t) t->ResetToStart();
}

}  // namespace

void UBossSpawner::OnWake() {
  if (!randomizerLanes) randomizerLanes = gameObject().AddComponent<RandomIntPicker>();
}

void UBossSpawner::OnEnable() {
  auto_isSpawningFinished = false;
  SetBossDificulty();
  Reset(tweenBossIn);
  Reset(tweenBossOut);
  Reset(tweenBossPassIntro);
  if (bossFollowerRef) bossFollowerRef->SetActive(true);
  // All bosses go off before one is chosen, since the boss of an earlier switch-on may still be
  // active.
  for (engine::GameObject* boss : array_dinosBosses)
    if (boss) boss->SetActive(false);
  ChooseBoss();
  if (textDinoBossName) textDinoBossName->text = "Rex";
  if (auto_selectedBossGo) {
    auto_selectedBossGo->SetActive(true);
    auto_bossHelperRef = auto_selectedBossGo->GetComponent<MyBossHelper>();
  } else {
    auto_bossHelperRef = nullptr;
  }
  if (randomizerLanes) randomizerLanes->SetRandomizerLength(3);
  if (bossLifeFillbar) bossLifeFillbar->SetFillAmount(1);
}

void UBossSpawner::OnStart() {
  GameManager* gm = Gm();
  // On Auto the first start begins at easy, whatever level the scene set; later switch-ons keep
  // the level reached by then.
  if (!gm || gm->bossDifficulty == BossDifficulty::Auto) {
    bossDificultyLevel = 0;
    SetBossDificulty();
  }
}

void UBossSpawner::ChooseBoss() {
  GameManager* gm = Gm();
  const MyObscuredPrefs* prefs = gm ? gm->obscuredPrefsRef.get() : nullptr;
  auto_listAvailableBosses.clear();
  // The two lists are parallel, so a boss without a zone entry cannot be picked as owned. Without
  // preferences no boss counts as owned, and Auto falls back to boss 0.
  for (size_t i = 0; i < array_dinosBosses.size(); ++i)
    if (i < array_dinosZonesSo.size() && prefs && prefs->CheckOwnedZone(array_dinosZonesSo[i]))
      auto_listAvailableBosses.push_back(array_dinosBosses[i]);
  MyRandomIntNoRepeat* noRepeat = gm ? gm->bossIntNoRepeat.get() : nullptr;
  if (noRepeat) noRepeat->SetMinMaxValues(0, static_cast<int>(auto_listAvailableBosses.size()));

  const int count = static_cast<int>(array_dinosBosses.size());
  auto_selectedBossGo = nullptr;
  auto_selectedBossInt = 0;
  if (count == 0) {
    engine::LogWarning("Boss level: the scene lists no boss; the level runs without one");
    return;
  }
  const BossMode mode = gm ? gm->bossMode : BossMode::Auto;
  int index = 0;
  if (mode == BossMode::ForceRandomBoss) {
    index = engine::Random::Range(0, count);
  } else if (mode == BossMode::ForceOneBoss) {
    // The manager cannot be null here, because without one the mode is Auto.
    index = gm->bossDinoToForce;
    if (index < 0 || index >= count) {
      engine::LogWarning("Boss level: forced boss {} is not one of the {}; boss 0 comes", index,
                         count);
      index = 0;
    }
  } else if (auto_listAvailableBosses.empty()) {
    engine::LogWarning("Boss level: no boss zone is owned; boss 0 comes");
  } else {
    int pick = noRepeat ? noRepeat->GetRandomInt() : 0;
    // Keeps the pick inside the list whatever the no-repeat picker returns; the list is known not
    // to be empty in this branch.
    pick = std::clamp(pick, 0, static_cast<int>(auto_listAvailableBosses.size()) - 1);
    // The pick counts owned bosses only, while the hit forces are indexed by the full list, so it
    // is mapped back. With bosses A, B, C and only A and C owned, pick 1 is C, whose index is 2.
    const auto it = std::find(array_dinosBosses.begin(), array_dinosBosses.end(),
                              auto_listAvailableBosses[pick]);
    index = static_cast<int>(it - array_dinosBosses.begin());
  }
  auto_selectedBossInt = index;
  auto_selectedBossGo = array_dinosBosses[index];
  if (index < static_cast<int>(array_dinosHitForce.size())) {
    auto_hitForceToUse = array_dinosHitForce[index];
  } else {
    engine::LogWarning("Boss level: boss {} has no hit force; the first one is used", index);
    auto_hitForceToUse = array_dinosHitForce.empty() ? 0 : array_dinosHitForce[0];
  }
}

void UBossSpawner::SetBossDificulty() {
  GameManager* gm = Gm();
  switch (gm ? gm->bossDifficulty : BossDifficulty::Auto) {
    case BossDifficulty::ForceEasy:
      bossDificultyLevel = 0;
      break;
    case BossDifficulty::ForceNormal:
      bossDificultyLevel = 1;
      break;
    case BossDifficulty::ForceHard:
      bossDificultyLevel = 2;
      break;
    case BossDifficulty::Auto:
      // A forced difficulty overwrites the level, whereas Auto keeps it and only clamps it, so
      // that it can index the three rows: 5 becomes 2.
      bossDificultyLevel = std::clamp(bossDificultyLevel, 0, 2);
      break;
  }
  const BossDificultyStruct& row = array_dificultyLevels[bossDificultyLevel];
  obstaclesWaitTime = {row.spawnTimeMin, row.spawnTimeMax};
  obstaclesRunningSpeed = row.runningSpeed;
  if (auto* ui = gameplayUiRef.get()) ui->SetDificultyColor(bossDificultyLevel);
}

// ---- Intro and timeline ---------------------------------------------------------------------

void UBossSpawner::StartBossPassIntro() {
  PlayFromStart(tweenBossPassIntro);
}

void UBossSpawner::StartBoss() {
  if (auto_bossHelperRef) auto_bossHelperRef->OnStartRun();
  PlayFromStart(tweenBossIn);
}

void UBossSpawner::StartSpawnBossObstacles() {
  if (auto_isSpawningFinished) return;
  // SpawnBossObstacle ends by calling this method again, so each step draws its own wait, between
  // 1.5 and 2.5 seconds with the default row.
  CallLater("SpawnBossObstacle", engine::Random::Range(obstaclesWaitTime.x, obstaclesWaitTime.y),
            [this] { SpawnBossObstacle(); });
}

void UBossSpawner::PlayBossRoar() {
  if (auto_bossHelperRef) auto_bossHelperRef->PlayFinalRoar();
}

void UBossSpawner::StopLookAt() {
  if (auto_bossHelperRef) auto_bossHelperRef->DisableLookAt();
}

void UBossSpawner::PlayExtraTween() {
  PlayFromStart(tweenExtra);
}

void UBossSpawner::PlayBossExtraRun() {
  if (auto_bossHelperRef) auto_bossHelperRef->OnPlayExtraRun();
}

void UBossSpawner::RestBossLife() {
  if (bossLifeFillbar)
    bossLifeFillbar->SetFillAmount(bossLifeFillbar->fillAmount() - auto_lifeToRest);
  const float fill = bossLifeFillbar ? bossLifeFillbar->fillAmount() : 0;
  // Five steps of 0.2 from a full bar can leave a small floating-point remainder instead of 0,
  // hence the tolerance. With no bar assigned the fill reads 0, and the first call ends the level.
  if (fill <= 0.01f) {
    // Stopping drops the step already queued; the flag then keeps a later resume from arming
    // another.
    StopSpawnBossObstacles();
    auto_isSpawningFinished = true;
    if (auto* rooms = bossLevelGenRef.get()) rooms->SetEndRoom();
  }
}

// ---- Spawn loop -----------------------------------------------------------------------------

const engine::Prefab* UBossSpawner::Any(const std::vector<const engine::Prefab*>& list) const {
  if (list.empty()) return nullptr;
  return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

void UBossSpawner::SpawnBossObstacle() {
  // Rebuilt at each step in lane order, because the coin branch below erases by lane index.
  list_autoAvailableLines.assign(array_linesRef.begin(), array_linesRef.end());
  randomIntSpawner = engine::Random::Range(0, 2);
  isDouble = false;
  // Even odds choose between the ambar branch and the big-obstacle branch; each falls back to a
  // small obstacle while its cooldown runs or its list is empty.
  if (randomIntSpawner == 1) {
    if (auto_currentAmbarsCooldown > ambarsCooldown && !array_ambarsToSpawn.empty()) {
      auto_currentAmbarsCooldown = 0;
      auto_selectedGoToSpawn = Any(array_ambarsToSpawn);
    } else {
      auto_selectedGoToSpawn = Any(array_obstaclesToSpawnSmall);
    }
  } else if (auto_currentBigObstaclesCooldown > bigObstaclesCooldown &&
             !array_obstaclesToSpawnBig.empty()) {
    auto_currentBigObstaclesCooldown = 0;
    auto_selectedGoToSpawn = Any(array_obstaclesToSpawnBig);
    isDouble = true;
  } else {
    auto_selectedGoToSpawn = Any(array_obstaclesToSpawnSmall);
  }
  // Both counters advance at every step, whatever was spawned. With bigObstaclesCooldown at 3, a
  // big obstacle leaves its counter at 1, so the next three steps test 1, 2 and 3 and only the
  // fourth can bring another.
  ++auto_currentAmbarsCooldown;
  ++auto_currentBigObstaclesCooldown;

  if (randomIntSpawner == 0 && isDouble) {
    // A big step blocks both outer lanes with the same template and leaves the middle one open,
    // sometimes with a coin.
    SpawnAt(auto_selectedGoToSpawn, array_linesRef[0]);
    SpawnAt(auto_selectedGoToSpawn, array_linesRef[2]);
    if (engine::Random::Range(0, 2) == 1) SpawnAt(Any(array_coinsToSpawn), array_linesRef[1]);
  } else {
    // Without a lane picker the obstacle takes the middle lane; the clamp keeps the value a valid
    // index into the three lanes.
    auto_randomInt = randomizerLanes ? std::clamp(randomizerLanes->GetRandomInt(), 0, 2) : 1;
    SpawnAt(auto_selectedGoToSpawn, array_linesRef[auto_randomInt]);
    if (engine::Random::Range(0, 2) == 1) {
      // Removes the obstacle's lane so that the coin never shares it: after lane 1 is taken, lanes
      // 0 and 2 remain and the draw picks one of them.
      list_autoAvailableLines.erase(list_autoAvailableLines.begin() + auto_randomInt);
      SpawnAt(Any(array_coinsToSpawn), list_autoAvailableLines[engine::Random::Range(0, 2)]);
    }
  }
  StartSpawnBossObstacles();
}

void UBossSpawner::SpawnAt(const engine::Prefab* prefab, float laneZ) {
  // Any returns null for an empty list, so a kind with no templates spawns nothing while the loop
  // carries on.
  if (!prefab || !spawnerBossObstacles || !spawneGoRef) return;
  engine::Vec3 p = spawneGoRef->transform().position();
  p.z = laneZ;
  spawneGoRef->transform().SetPosition(p);
  // Keeps a single template in slot 0, swapped for the prefab about to be spawned, so the list
  // does not grow with each step.
  if (spawnerBossObstacles->templates().empty())
    spawnerBossObstacles->AddTemplate(*prefab, 1);
  else
    spawnerBossObstacles->ReplaceTemplate(0, *prefab);
  spawnerBossObstacles->Spawn(*prefab);
  ++auto_spawnedCounter;
}

void UBossSpawner::StopSpawnBossObstacles() {
  if (spawnerBossObstacles) spawnerBossObstacles->Stop();
  CancelCalls();
}

void UBossSpawner::PauseBoss() {
  if (auto_bossHelperRef) auto_bossHelperRef->OnStopRun();
  StopSpawnBossObstacles();
}

void UBossSpawner::UnPauseBoss() {
  if (auto_isSpawningFinished) return;
  if (auto_bossHelperRef) auto_bossHelperRef->OnRestartRun();
  // Draws a fresh wait; what was left of the one cancelled by the pause is not restored.
  StartSpawnBossObstacles();
}

// Resumes only the boss's run. Unlike UnPauseBoss it does not arm the spawn loop.
void UBossSpawner::RestartBoss() {
  if (auto_isSpawningFinished) return;
  if (auto_bossHelperRef) auto_bossHelperRef->OnRestartRun();
}

void UBossSpawner::StopBossSpawner() {
  auto_isSpawningFinished = true;
  if (auto_bossHelperRef) {
    auto_bossHelperRef->OnStopExtraRun();
    auto_bossHelperRef->OnFinishRun();
    auto_bossHelperRef->PlayFinalRoar();
    auto_bossHelperRef->DisableLookAt();
  }
  PlayFromStart(tweenBossOut);
  // The flag alone would not hold back a step already queued, since SpawnBossObstacle does not
  // test it.
  CancelCalls();
}

}  // namespace u_boss_spawner
