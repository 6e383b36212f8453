#pragma once
// A weather preset (day, sunset, night). The game manager only keeps and filters the three;
// the weather look fills in what a preset shows.

#include <string>

struct TimeSO {
  std::string name;
};
