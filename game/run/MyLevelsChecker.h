#pragma once
// Chooses the zone of each normal level: the zone picked in the menu first, then a random
// owned zone never twice in a row; the valley walks a shuffled path of its variations. Starts
// the normal spawner and room chain on the choice and switches the zone's mini-bosses on.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/run/LevelsSO.h"

class MyRandomIntNoRepeat;
namespace u_gameplay_level_generation {
class UGameplayLevelGenerator;
}
namespace u_enemy_spawner {
class UEnemySpawner;
}

class MyLevelsChecker : public engine::Component {
 public:
  // ---- Scene values -----------------------------------------------------------------------
  engine::Ref<u_gameplay_level_generation::UGameplayLevelGenerator> levelGenRef;
  engine::Ref<u_enemy_spawner::UEnemySpawner> enemySpawnerRef;
  /// Valley, brachi, dilo, velo, rex: entry 0 walks variations, 3 and 4 have mini-bosses.
  std::array<const LevelsSO*, 5> array_levelsSoNormal{};
  engine::Ref<MyRandomIntNoRepeat> normalLevelRandomIntRef;  ///< Made on wake when missing.
  std::vector<const LevelsSO*> array_valleyLevelsPath;       ///< Valley variations in play order.
  bool isTestingVars = false;                                ///< Fills the path with one entry.
  const LevelsSO* levelVarToTest = nullptr;
  engine::Ref<engine::GameObject> miniVeloBossGo;
  engine::Ref<engine::GameObject> miniRexBossGo;

  // ---- State ------------------------------------------------------------------------------
  std::vector<const LevelsSO*> listOwnedLevels;
  bool isFirstLevel = true;  ///< The next normal level is the first of the run.
  int auto_valleyVarsCounter = 0;
  const LevelsSO* auto_selectedNormalSo = nullptr;
  const LevelsSO* auto_selectedVariationSo = nullptr;
  int auto_randomInt = 0;
  std::string auto_levelPlayWith;
  bool auto_isMiniVelo = false;
  bool auto_isMiniRex = false;

  // ---- Operations -------------------------------------------------------------------------
  /// Chooses the zone (and valley variation) of the next normal level and starts it.
  void Check();
  /// Refills (testing) or reshuffles the valley path.
  void ShuffleValleyLevelsPath();
  /// Sets the mini-boss flags for the chosen zone and switches their objects to match.
  void CheckMiniBosses();

  void OnWake() override;

 private:
  const LevelsSO* ChooseZone();
  const LevelsSO* ChooseFirstZone();
  const LevelsSO* ChooseValleyVariation();
  void ListOwnedZones();
  int DrawOwned(int count);
  static bool SameId(const LevelsSO* a, const LevelsSO* b);
};
