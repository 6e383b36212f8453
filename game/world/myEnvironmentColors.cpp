#include "game/world/myEnvironmentColors.h"

#include "engine/core/Log.h"
#include "game/foundation/TimeSO.h"

void myEnvironmentColors::SetGlobalColor() {
  auto_lastLook = "global";
  engine::LogInfo("[Look] global weather look (no weather look yet)");
}

void myEnvironmentColors::SetCustomColor(const TimeSO* time) {
  auto_lastLook = time ? time->name : "";
  engine::LogInfo("[Look] custom look '{}' (no weather look yet)", auto_lastLook);
}

void myEnvironmentColors::SetRimLight(int rimIndex) {
  auto_currentRimDirection = rimIndex;
}
