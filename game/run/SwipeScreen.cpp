/*
 * Reads the live screen's size and density, or returns SwipeScreenSize's defaults in builds
 * without Screen.h.
 */
#include "game/run/SwipeScreen.h"

#if __has_include("engine/render/Screen.h")
#include "engine/render/Screen.h"

SwipeScreenSize CurrentSwipeScreen() {
  return {engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi()};
}
#else
SwipeScreenSize CurrentSwipeScreen() {
  return {};
}
#endif
