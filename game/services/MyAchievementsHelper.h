#pragma once
// The achievement rules. The run's stand-in until the game services are built: it keeps the
// highest value each rule was given and unlocks nothing.

#include <map>
#include <string>

#include "engine/core/Component.h"

class MyAchievementsHelper : public engine::Component {
 public:
  /// Highest value passed to each rule, by rule name ("ScoreMaster", ...).
  std::map<std::string, int> auto_bestValues;
  /// Completed levels reported, of any type.
  int auto_gameChangerCalls = 0;

  void CheckScoreMaster(int score) { Keep("ScoreMaster", score); }
  void CheckDistanceRunner(int meters) { Keep("DistanceRunner", meters); }
  void CheckCoinCollector(int coins) { Keep("CoinCollector", coins); }
  void CheckGuardsNeutralizer(int guards) { Keep("GuardsNeutralizer", guards); }
  void CheckPaddocksVisitor(int levels) { Keep("PaddocksVisitor", levels); }
  /// Counts a completed level of a type.
  void CheckGameChanger(const std::string& levelType);

 private:
  void Keep(const std::string& rule, int value);
};
