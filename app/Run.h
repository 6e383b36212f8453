#pragma once
// Runs the game from parsed options: data folder, seed, first scene, the window or headless
// driver, the input script, screenshots and the state dump. Returns the exit status.

#include "app/Options.h"

namespace app {

int Run(const Options& options);

}  // namespace app
