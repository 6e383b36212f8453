#pragma once
// The screen size and density the swipe rules measure against.

struct SwipeScreenSize {
  int width = 1280;
  int height = 720;
  float dpi = 96;
};

/// Returns the screen the game draws to now (the simulated 1280 x 720 one without a window).
SwipeScreenSize CurrentSwipeScreen();
