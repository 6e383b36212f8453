#include "game/run/MyPlayLookBack.h"

void MyPlayLookBack::StartLookBack() {
  auto_isLookingBack = true;
}

void MyPlayLookBack::StopLookBack() {
  auto_isLookingBack = false;
}
