#pragma once
// The achievement rules: nine families, each a configured list of achievement ids, most with a
// parallel list of thresholds (equal reaches). The screens and the run call one check per
// family; every id whose condition holds goes to the game-services wrapper, which sends each
// id only until the service has accepted it once.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Brimo_GameServices;
struct PlayersSO;
struct ZonesSO;

class MyAchievementsHelper : public engine::Component {
 public:
  engine::Ref<Brimo_GameServices> gameServicesRef;
  std::vector<std::string> array_paddocksOwnerIds;  ///< Parallel to array_zonesSo.
  std::vector<const ZonesSO*> array_zonesSo;        ///< Start zone first.
  std::vector<std::string> array_levelUpIds;
  std::vector<int> array_levelsToReach;
  int auto_currentMultiplier = 0;
  std::vector<std::string> array_teamPlayerIds;
  std::vector<const PlayersSO*> array_playersSo;
  std::vector<int> array_playersToReach;
  int auto_counterOwnedPlayers = 0;
  std::vector<std::string> array_scoreMasterIds;
  std::vector<int> array_scoreToReach;
  std::vector<std::string> array_distanceRunnerIds;
  std::vector<int> array_distanceToReach;
  std::vector<std::string> array_coinsCollectorIds;
  std::vector<int> array_coinsToReach;
  std::vector<std::string> array_guardsNeutralizerIds;
  std::vector<int> array_guardsToReach;
  std::vector<std::string> array_paddocksVisitorIds;
  std::vector<int> array_paddocksToReach;
  std::vector<std::string> array_gameChangerIds;  ///< Normal, stampede, boss.

  /// Zone chosen: the start zone's id always, a later zone's only when it is owned.
  void CheckPaddocksOwner(const std::string& zoneId);
  /// Player level (the save store's multiplier) against array_levelsToReach.
  void CheckLevelUp();
  /// Owned characters of array_playersSo against array_playersToReach.
  void CheckTeamPlayer();
  void CheckScoreMaster(int score);
  void CheckDistanceRunner(int distance);
  void CheckCoinCollector(int coins);
  void CheckGuardsNeutralizer(int guards);
  void CheckPaddocksVisitor(int levels);
  /// A completed level of a type: "normal", "stampede" or "boss"; anything else does nothing.
  void CheckGameChanger(const std::string& levelType);

  /// Fills the lists from the services configuration ("native.rules.*") and the catalogue.
  /// A family whose lists do not pair is logged and left empty.
  void Configure(const nlohmann::json& rules);
  /// The rules of the services configuration, one object per family.
  static nlohmann::json ConfiguredRules();

 private:
  void Unlock(const std::string& id);
  void CheckThresholds(const std::vector<std::string>& ids, const std::vector<int>& thresholds,
                       int value);
};

/// The game manager's achievement rules, or null.
MyAchievementsHelper* AchievementsOf();
