#include "game/services/MyAchievementsHelper.h"

#include <algorithm>

void MyAchievementsHelper::CheckGameChanger(const std::string& levelType) {
  ++auto_gameChangerCalls;
  Keep("GameChanger_" + levelType, auto_gameChangerCalls);
}

void MyAchievementsHelper::Keep(const std::string& rule, int value) {
  auto [it, added] = auto_bestValues.emplace(rule, value);
  if (!added) it->second = std::max(it->second, value);
}
