#pragma once
// The rex that chases the runner through the levels of the rex zone. The run's stand-in until
// the mini-bosses are built: it keeps its entry, exit and pause state; it does not attack.

#include "engine/core/Component.h"

class MiniBossRex : public engine::Component {
 public:
  bool auto_isIn = false;
  bool auto_isPaused = false;

  void PlayIntro() { auto_isIn = true; }
  void PlayOutro() { auto_isIn = false; }
  void PauseMiniBoss() { auto_isPaused = true; }
  void UnPauseMiniBoss() { auto_isPaused = false; }
};
