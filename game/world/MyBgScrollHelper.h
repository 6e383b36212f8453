#pragma once
// The scrolling backdrop. The run's stand-in until the backgrounds are built: it keeps the
// scroll state that the run director sets.

#include "engine/core/Component.h"

class MyBgScrollHelper : public engine::Component {
 public:
  bool auto_isScrolling = false;
  bool auto_isInverted = false;

  /// Starts the backdrop scroll, inverted in stampede and boss levels.
  void StatScroll(bool invert) {
    auto_isScrolling = true;
    auto_isInverted = invert;
  }
  void StopScroll() { auto_isScrolling = false; }
};
