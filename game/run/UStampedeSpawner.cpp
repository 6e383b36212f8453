/*
 * Runs the spawn loop of the stampede: SpawnGo picks what comes and in which lane, places it
 * through the pool and arms the next call. Enabling resets the counters and applies the difficulty
 * row; OnStart then settles the level and builds the list of specials, so both should have run
 * before StartStampedeEnemies. The spawn in progress is shared with the helpers through member
 * fields such as auto_stampedeSoToSpawn and auto_randomIntNoRepeat, which SpawnGo sets before it
 * calls them.
 */
#include "game/run/UStampedeSpawner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/pools/Pools.h"
#include "engine/ui/Image.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/foundation/RandomIntPicker.h"
#include "game/run/ShuffleExtension.h"
#include "game/run/UStampedeComponent.h"
#include "game/screens/UUiInGame.h"

namespace u_stampede_spawner {

namespace {

GameManager* Gm() {
  return GameManager::instance.get();
}

int ForcedLevel(StampedeDifficulty d, int stored) {
  switch (d) {
    case StampedeDifficulty::ForceEasy:
      return 0;
    case StampedeDifficulty::ForceNormal:
      return 1;
    case StampedeDifficulty::ForceHard:
      return 2;
    case StampedeDifficulty::Auto:
      break;
  }
  // A stored level outside the table is pulled in: 5 becomes 2 and -1 becomes 0, so the result can
  // index the three rows.
  return std::clamp(stored, 0, 2);
}

}  // namespace

void UStampedeSpawner::OnWake() {
  if (!randomIntPickerLanes) randomIntPickerLanes = gameObject().AddComponent<RandomIntPicker>();
  if (!randomIntPickerSpecialDinos)
    randomIntPickerSpecialDinos = gameObject().AddComponent<RandomIntPicker>();
}

void UStampedeSpawner::OnEnable() {
  if (!auto_pool) auto_pool = &engine::Pools::Get(kPoolStampedeObstacles);
  auto_spawnedCounter = 0;
  auto_disabledIconsCounter = 0;
  auto_currentDinosCooldown = 0;
  auto_currentAmbarsCooldown = 0;
  auto_isSpawningFinished = false;
  SetStampedeDificulty();
}

void UStampedeSpawner::OnStart() {
  GameManager* gm = Gm();
  // Auto starts at level 0 here whatever level OnEnable applied, and applying the row again
  // replaces the timing, speed and colour set there.
  if (!gm || gm->stampedeDifficulty == StampedeDifficulty::Auto) {
    stampedeDificultyLevel = 0;
    SetStampedeDificulty();
  }
  list_specialsToUse.clear();
  for (const StampedeSO* so : array_specialDinosUnlockedSo)
    if (so) list_specialsToUse.push_back(so);
  const StampedeMode mode = gm ? gm->stampedeMode : StampedeMode::Auto;
  const MyObscuredPrefs* prefs = gm ? gm->obscuredPrefsRef.get() : nullptr;
  for (size_t i = 0; i < array_specialDinosLockedSo.size(); ++i) {
    const StampedeSO* so = array_specialDinosLockedSo[i];
    if (!so) continue;
    // Entry i of the zones array belongs to entry i of the locked specials, so the two must be
    // kept in the same order. A mode other than Auto offers the specials without their zone.
    const bool owned = prefs && prefs->CheckOwnedZone(array_qz1_specialDinosZones[i]);
    if (mode != StampedeMode::Auto || owned) list_specialsToUse.push_back(so);
  }
  if (randomIntPickerLanes) randomIntPickerLanes->SetRandomizerLength(3);
  if (randomIntPickerSpecialDinos)
    randomIntPickerSpecialDinos->SetRandomizerLength(static_cast<int>(list_specialsToUse.size()));
}

void UStampedeSpawner::SetStampedeDificulty() {
  GameManager* gm = Gm();
  stampedeDificultyLevel =
      ForcedLevel(gm ? gm->stampedeDifficulty : StampedeDifficulty::Auto, stampedeDificultyLevel);
  const DificultyStruct& row = array_dificultyLevels[stampedeDificultyLevel];
  auto_stampedeWaitTime = {row.spawnTimeMin, row.spawnTimeMax};
  stampedeSpeed = row.stampedeDinosSpeed;
  if (auto* ui = uiGamePlayeRef.get()) ui->SetDificultyColor(stampedeDificultyLevel);
}

void UStampedeSpawner::StartStampedeEnemies() {
  if (auto_isSpawningFinished) return;
  ArmNext();
  // Also fires on a resume, since UnPauseStampede comes through here.
  onSpawningStarted.Invoke();
}

void UStampedeSpawner::ArmNext() {
  CallLater("SpawnGo", engine::Random::Range(auto_stampedeWaitTime.x, auto_stampedeWaitTime.y),
            [this] { SpawnGo(); });
}

void UStampedeSpawner::StopStampedeEnemies() {
  CancelCalls();
  // The flag makes this stop final: PauseStampede cancels the same calls but leaves it clear, so a
  // later start can arm the loop again.
  auto_isSpawningFinished = true;
}

const StampedeSO* UStampedeSpawner::TakeSpawn() {
  const StampedeSO* fallback = array_dinosGalliType.empty() ? nullptr : array_dinosGalliType[0];
  const int r = engine::Random::Range(0, 10);
  // Eight draws in ten (0 to 7) go to dinosaurs and two (8 and 9) to ambars; either gives the
  // default dinosaur while its cooldown runs.
  if (r < 8) {
    // SpawnGo raises the counter after each pick. With a cooldown of 3, the first four spawns see
    // 0 to 3, so the fifth is the earliest that can be a special; after a special, three more
    // spawns must pass before the next.
    if (auto_currentDinosCooldown > dinosCooldown) {
      auto_currentDinosCooldown = 0;
      if (list_specialsToUse.empty() || !randomIntPickerSpecialDinos) {
        engine::LogWarning("Stampede: no special dinosaur to spawn; the default one comes");
        return fallback;
      }
      const int i = randomIntPickerSpecialDinos->GetRandomInt();
      return list_specialsToUse[std::clamp(i, 0, static_cast<int>(list_specialsToUse.size()) - 1)];
    }
    return fallback;
  }
  if (auto_currentAmbarsCooldown > ambarsCooldown && !array_ambarsGo.empty()) {
    auto_currentAmbarsCooldown = 0;
    return array_ambarsGo[engine::Random::Range(0, static_cast<int>(array_ambarsGo.size()))];
  }
  return fallback;
}

void UStampedeSpawner::SpawnGo() {
  auto_disponibleLines.assign(array_linesRefNormal.begin(), array_linesRefNormal.end());
  auto_stampedeSoToSpawn = TakeSpawn();
  ++auto_currentDinosCooldown;
  ++auto_currentAmbarsCooldown;
  auto_randomIntNoRepeat = randomIntPickerLanes ? randomIntPickerLanes->GetRandomInt() : 1;
  auto_randomIntNoRepeat = std::clamp(auto_randomIntNoRepeat, 0, 2);

  if (const StampedeSO* so = auto_stampedeSoToSpawn) {
    using Type = StampedeSO::StampedeDinoType;
    switch (so->stampedeDinoType) {
      case Type::SoloOneLine:
        SpawnMultipleObstaclesHelper(false, false, true);
        break;
      case Type::SoloOrMultiOneLine:
        SpawnMultipleObstaclesHelper(true, false, true);
        break;
      case Type::SoloDoubleLine:
        if (array_linesRefDouble.empty()) {
          engine::LogWarning("Stampede: no double-lane position; the spawn takes its lane");
          SetAndSpawnObstacle(array_linesRefNormal[auto_randomIntNoRepeat], false);
        } else {
          const int i = engine::Random::Range(0, static_cast<int>(array_linesRefDouble.size()));
          SetAndSpawnObstacle(array_linesRefDouble[i], false);
        }
        break;
      case Type::MultiOrSoloChengeLine:
        // Half the time a pair that keeps its lanes, with a possible coin; otherwise one dinosaur
        // alone that will change lane.
        if (engine::Random::Range(0, 2) == 1)
          SpawnMultipleObstaclesHelper(true, true, true);
        else
          SetAndSpawnObstacle(array_linesRefNormal[auto_randomIntNoRepeat], true);
        break;
    }
  }
  // Reached even when nothing was picked, so an empty spawn does not break the chain.
  ArmNext();
}

void UStampedeSpawner::SpawnMultipleObstaclesHelper(bool spawnSecondDino, bool forceSecondDino,
                                                    bool spawnCoins) {
  const int lane = std::clamp(auto_randomIntNoRepeat, 0, 2);
  SetAndSpawnObstacle(array_linesRefNormal[lane], false);
  auto_disponibleLines.assign(array_linesRefNormal.begin(), array_linesRefNormal.end());
  // For lane 1 the list [0, 1, 2] becomes [0, 2] before the shuffle. The second dinosaur takes
  // element 0 and the coin element 1, so the three never get the same lane.
  auto_disponibleLines.erase(auto_disponibleLines.begin() + lane);
  ShuffleExtension::Shuffle(auto_disponibleLines, lane);
  // Unless forced, a second dinosaur comes one time in four; the coin below has an even chance.
  if (spawnSecondDino && (forceSecondDino || engine::Random::Range(0, 4) == 3))
    SetAndSpawnObstacle(auto_disponibleLines[0], false);
  if (spawnCoins && engine::Random::Range(0, 2) == 0) SetAndSpawnItem(auto_disponibleLines[1]);
}

void UStampedeSpawner::SetAndSpawnObstacle(const engine::Vec3& zPosToSet, bool isLineChanger) {
  const StampedeSO* so = auto_stampedeSoToSpawn;
  if (!so || !so->runnerToSpawn || !auto_pool) return;
  auto_spawnedGo = auto_pool->Spawn(*so->runnerToSpawn, zPosToSet);
  ++auto_spawnedCounter;
  if (!auto_spawnedGo) return;
  // Written at each spawn, false as well as true, because a reused object still holds the value
  // from its last run.
  if (auto* mover = auto_spawnedGo->GetComponent<u_stampede_component::UStampedeComponent>())
    mover->isChangeLines = isLineChanger;
}

void UStampedeSpawner::SetAndSpawnItem(const engine::Vec3& zPosToSet) {
  if (array_coinsGo.empty() || !array_coinsGo[0] || !array_coinsGo[0]->runnerToSpawn || !auto_pool)
    return;
  auto_spawnedGo = auto_pool->Spawn(*array_coinsGo[0]->runnerToSpawn, zPosToSet);
  ++auto_spawnedCounter;
}

std::vector<engine::Image*>* UStampedeSpawner::IconRow() {
  switch (stampedeDificultyLevel) {
    case 0:
      return &array_iconsUiLvl_1;
    case 1:
      return &array_iconsUiLvl_2;
    case 2:
      return &array_iconsUiLvl_3;
    default:
      return nullptr;
  }
}

void UStampedeSpawner::DisableStampedeUiIcon() {
  std::vector<engine::Image*>* row = IconRow();
  if (row && auto_disabledIconsCounter >= 0 &&
      auto_disabledIconsCounter < static_cast<int>(row->size()))
    if (engine::Image* icon = (*row)[auto_disabledIconsCounter]) icon->color = iconColorDisabled;
  // Counts up even when the entry is null or the row is used up, so a gap in the row costs one
  // call.
  ++auto_disabledIconsCounter;
}

}  // namespace u_stampede_spawner
