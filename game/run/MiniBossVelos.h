#pragma once
// The pair of raptors of the velo zone's levels. The run's stand-in until the mini-bosses are
// built: it keeps its entry, exit and pause state; the raptors do not attack.

#include "engine/core/Component.h"

class MiniBossVelos : public engine::Component {
 public:
  bool auto_isIn = false;
  bool auto_isPaused = false;

  void PlayIntro() { auto_isIn = true; }
  void PlayOutro() { auto_isIn = false; }
  void PauseMiniBossVelos() { auto_isPaused = true; }
  void UnPauseMiniBossVelos() { auto_isPaused = false; }
};
