/*
 * Pauses a run only while its button is pressable and time is moving.
 */
#include "game/screens/RunPauseKeys.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"

void RunPauseKeys::PauseIfRunning() {
  engine::Button* button = pauseButton.get();
  if (!button || !button->isInteractable() || engine::Time::timeScale() == 0) return;
  if (pause) pause();
}
