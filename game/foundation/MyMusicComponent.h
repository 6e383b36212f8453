#pragma once
// One music track with fades in and out, delayed fades, pause and resume. Fades and delays run
// on game time (a paused game holds them). A fade already running goes on when the component is
// switched off, and several fades may act on the volume at once; delayed fades are cancelled.

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class MyMusicComponent : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> asToPlay;  ///< The track.
  float timeFadeIn = 2, timeFadeOut = 2;      ///< Game seconds.
  float volumeDefault = 1;                    ///< The level a fade-in reaches.
  bool auto_playOnAwake = false;

  void OnWake() override;
  void OnDisable() override;
  void OnDestroy() override;

  void FadeInMusic();
  void FadeInMusicWithDelay(float secondsIn);
  void FadeOutMusic();
  void FadeOutMusicWithDelay(float secondsOut);
  void StopMusic();
  void PauseMusic();
  void UnPauseMusic();
  /// Counts the fades still running.
  int runningFades() const { return static_cast<int>(fades_.size()); }

 private:
  struct Fade {
    float from, to, duration, elapsed;
    bool stopAtEnd;
  };
  void StartFade(float to, float duration, bool stopAtEnd);
  void StepFades();
  engine::Routine Delayed(float seconds, bool fadeIn);

  std::vector<Fade> fades_;
  engine::ListenerToken tweensToken_ = 0;
};
