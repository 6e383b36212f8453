#pragma once
// The desktop habits of a run: Escape opens the pause panel (and, on the panel, closes it), and
// losing the window's focus or minimising it pauses the run, as a phone does when the game goes
// to the background. A run pauses only when its pause button could be pressed now (not before
// the run starts, not once the runner is down, not while a panel already stopped the game).

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

class RunPauseKeys : public engine::Component {
 public:
  engine::Ref<engine::Button> pauseButton;
  std::function<void()> pause;

  void OnAppFocus(bool focused) override {
    if (!focused) PauseIfRunning();
  }
  void OnAppPause(bool paused) override {
    if (paused) PauseIfRunning();
  }
  /// Pauses when the pause button is shown and pressable and the game is running.
  void PauseIfRunning();
};
