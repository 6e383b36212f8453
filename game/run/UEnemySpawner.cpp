/*
 * Picks the template for a spawn point from the obstacle set of the current zone.
 * EnableNormalSpawner copies that set and sizes the two pickers to its lists, so it has to run
 * before GetObjectToSpawn can draw from it. Three cooldown counters and a warm-up counter, shared
 * by both methods, hold back the special kinds. Apart from this, SetNormalDificulty turns the
 * level number into a scroll speed for the generator and the game manager.
 */
#include "game/run/UEnemySpawner.h"

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/RandomIntPicker.h"
#include "game/run/MyLevelsChecker.h"
#include "game/run/UGameplayLevelGenerator.h"

namespace u_enemy_spawner {

namespace {
// A special kind may come only once this many picks have been made since the last reset.
constexpr int kPicksBeforeSpecials = 8;

// With no game manager the answer is Auto, so the spawner's own level counts.
NormalDifficulty ForcedDifficulty() {
  return GameManager::instance ? GameManager::instance->normalDifficulty : NormalDifficulty::Auto;
}
}  // namespace

void UEnemySpawner::OnWake() {
  if (!randomizerNormal) randomizerNormal = gameObject().AddComponent<RandomIntPicker>();
  if (!randomizerDinos) randomizerDinos = gameObject().AddComponent<RandomIntPicker>();
}

void UEnemySpawner::OnEnable() {
  SetNormalDificulty();
}

// The first start puts an unforced run back to level 0 and applies it again. A forced level was
// already applied when the spawner was switched on.
void UEnemySpawner::OnStart() {
  if (ForcedDifficulty() != NormalDifficulty::Auto) return;
  normalDificultyLevel = 0;
  SetNormalDificulty();
}

void UEnemySpawner::EnableNormalSpawner() {
  auto_startRoomsCounter = 0;
  auto_currentDinoCooldown = auto_currentCoinsCooldown = auto_currentAmbarsCooldown = 0;

  const std::string id = auto_currentLevelSo ? auto_currentLevelSo->levelID : std::string();
  if (id == "qz1_valley") {
    const LevelsSO* variation =
        normalLevelChecker ? normalLevelChecker->auto_selectedVariationSo : nullptr;
    const std::string var = variation ? variation->varType : std::string();
    // Tested in this order; a later match replaces an earlier one.
    if (var.find("para") != std::string::npos) auto_selectedArray = array_qz1ValleyGo_Var1;
    if (var.find("galli") != std::string::npos) auto_selectedArray = array_qz1ValleyGo_Var2;
    if (var.find("trike") != std::string::npos) auto_selectedArray = array_qz1ValleyGo_Var3;
    if (var.find("brachi") != std::string::npos) auto_selectedArray = array_qz1ValleyGo_Var4;
  } else if (id == "qz1_brachi") {
    auto_selectedArray = array_qz1BrachiGo;
  } else if (id == "qz1_dilo") {
    auto_selectedArray = array_qz1DiloGo;
  } else if (id == "qz1_velo") {
    auto_selectedArray = array_qz1VeloGo;
  } else if (id == "qz1_rex") {
    auto_selectedArray = array_qz1RexGo;
  }
  // The pickers draw indexes, so their length must follow the set chosen above; an id that matches
  // no branch keeps the previous set.
  if (randomizerNormal)
    randomizerNormal->SetRandomizerLength(
        static_cast<int>(auto_selectedArray.array_normalObstacles.size()));
  if (randomizerDinos)
    randomizerDinos->SetRandomizerLength(
        static_cast<int>(auto_selectedArray.array_dinoObstacles.size()));
}

// An empty list or an index out of range gives null instead of a bad read.
const engine::Prefab* UEnemySpawner::At(const std::vector<const engine::Prefab*>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

const engine::Prefab* UEnemySpawner::PickNormal() {
  auto_getNormalOne = true;
  if (auto_selectedArray.array_normalObstacles.empty() || !randomizerNormal) return nullptr;
  return At(auto_selectedArray.array_normalObstacles, randomizerNormal->GetRandomInt());
}

const engine::Prefab* UEnemySpawner::GetObjectToSpawn() {
  const ObstaclesStruct& set = auto_selectedArray;
  const bool warmedUp = auto_startRoomsCounter >= kPicksBeforeSpecials;
  auto_getNormalOne = false;
  const engine::Prefab* pick = nullptr;
  // Draws 0 to 3: 0 is a normal obstacle, and 1 to 3 ask for a special kind, which falls back to a
  // normal one while the warm-up or its cooldown is running.
  switch (engine::Random::Range(0, 4)) {
    case 1:
      // The counters rise after the draw: a dinosaur sets its counter to 0, it ends the call at 1,
      // and with a cooldown of 5 the fifth call after it can bring the next one.
      if (warmedUp && auto_currentDinoCooldown >= dinoCooldown && randomizerDinos) {
        auto_currentDinoCooldown = 0;
        pick = At(set.array_dinoObstacles, randomizerDinos->GetRandomInt());
      } else {
        pick = PickNormal();
      }
      break;
    case 2:
      if (warmedUp && auto_currentCoinsCooldown >= coinsCooldown) {
        auto_currentCoinsCooldown = 0;
        pick = At(array_coinsGo, engine::Random::Range(0, static_cast<int>(array_coinsGo.size())));
      } else {
        pick = PickNormal();
      }
      break;
    case 3:
      if (warmedUp && auto_currentAmbarsCooldown >= ambarsCooldown) {
        auto_currentAmbarsCooldown = 0;
        const int n = static_cast<int>(set.array_ambarsObstacles.size());
        pick = At(set.array_ambarsObstacles, engine::Random::Range(0, n));
      } else {
        pick = PickNormal();
      }
      break;
    default:
      pick = PickNormal();
      break;
  }
  ++auto_startRoomsCounter;
  ++auto_currentDinoCooldown;
  ++auto_currentCoinsCooldown;
  ++auto_currentAmbarsCooldown;
  auto_selectedObjectToSpawn = pick;
  return pick;
}

void UEnemySpawner::SetNormalDificulty() {
  int level = std::clamp(normalDificultyLevel, 0, 2);
  switch (ForcedDifficulty()) {
    case NormalDifficulty::ForceEasy:
      level = 0;
      break;
    case NormalDifficulty::ForceNormal:
      level = 1;
      break;
    case NormalDifficulty::ForceHard:
      level = 2;
      break;
    case NormalDifficulty::Auto:
      break;
  }
  // The clamped or forced level is written back, so a raise from 2 to 3 ends as 2 and does not
  // pile up.
  normalDificultyLevel = level;
  if (normalLevelGenRef) normalLevelGenRef->scrollSpeed = dificultyLevels[level].normalSpeed;
  // The decor movers read the game manager's speed: they scroll with the rooms.
  if (GameManager* gm = GameManager::instance.get())
    gm->scrollSpeed = dificultyLevels[level].normalSpeed;
  onSetDificultyColor.Invoke(level);
}

}  // namespace u_enemy_spawner
