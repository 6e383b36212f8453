#pragma once
// One music track with fades in and out, delayed fades, pause and resume. Fades are the engine's
// value tweens and, like the delays, run on game time (a paused game holds them). A fade already
// running goes on when the component is switched off, and several fades may act on the volume at
// once; delayed fades are cancelled.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tweens/ValueTween.h"

class MyMusicComponent : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> asToPlay;  ///< The track.
  float timeFadeIn = 2, timeFadeOut = 2;      ///< Game seconds.
  float volumeDefault = 1;                    ///< The level a fade-in reaches.
  bool auto_playOnAwake = false;

  void OnWake() override;
  void OnDisable() override;

  void FadeInMusic();
  void FadeInMusicWithDelay(float secondsIn);
  void FadeOutMusic();
  void FadeOutMusicWithDelay(float secondsOut);
  void StopMusic();
  void PauseMusic();
  void UnPauseMusic();
  /// Counts the fades still running.
  int runningFades() const;

 private:
  void StartFade(float to, float duration, bool stopAtEnd);
  engine::Routine Delayed(float seconds, bool fadeIn);

  std::vector<engine::ValueTweenId> fades_;
};
