/*
 * Drives the volume of one audio source through tweens. OnWake records the source's own volume as
 * the level for fade-ins; the immediate and the delayed fades all end in StartFade, whose
 * callbacks write the volume back.
 */
#include "game/foundation/MyMusicComponent.h"

#include <algorithm>

void MyMusicComponent::OnWake() {
  if (!asToPlay) return;
  asToPlay->Stop();
  // Read before a fade changes the volume; a value taken in mid-fade would make later fade-ins
  // stop short.
  volumeDefault = asToPlay->volume;
  auto_playOnAwake = asToPlay->playOnAwake;
  if (auto_playOnAwake) FadeInMusic();
}

void MyMusicComponent::OnDisable() {
  StopRoutine("DelayedFade");
}

void MyMusicComponent::StartFade(float to, float duration, bool stopAtEnd) {
  if (!asToPlay) return;
  // Ids of finished tweens are dropped here, so the list does not grow with each fade.
  std::erase_if(fades_, [](engine::ValueTweenId id) { return !engine::ValueTween::IsRunning(id); });
  // The tween dies with this component, so its calls may use it.
  std::function<void()> stop;
  if (stopAtEnd)
    stop = [this] {
      if (asToPlay) asToPlay->Stop();
    };
  fades_.push_back(engine::ValueTween::To(
      this, asToPlay->volume, to, duration,
      [this](float volume) {
        if (asToPlay) asToPlay->volume = volume;
      },
      std::move(stop)));
}

int MyMusicComponent::runningFades() const {
  return static_cast<int>(
      std::count_if(fades_.begin(), fades_.end(), engine::ValueTween::IsRunning));
}

void MyMusicComponent::FadeInMusic() {
  if (!asToPlay) return;
  asToPlay->volume = 0;
  asToPlay->Play();
  StartFade(volumeDefault, timeFadeIn, false);
}

void MyMusicComponent::FadeOutMusic() {
  StartFade(0, timeFadeOut, true);
}

engine::Routine MyMusicComponent::Delayed(float seconds, bool fadeIn) {
  co_await engine::Seconds(seconds);
  if (fadeIn) {
    FadeInMusic();
  } else {
    FadeOutMusic();
  }
}

void MyMusicComponent::FadeInMusicWithDelay(float secondsIn) {
  // Both delayed forms use the routine name that OnDisable stops.
  StartRoutine("DelayedFade", Delayed(secondsIn, true));
}

void MyMusicComponent::FadeOutMusicWithDelay(float secondsOut) {
  StartRoutine("DelayedFade", Delayed(secondsOut, false));
}

void MyMusicComponent::StopMusic() {
  if (asToPlay) asToPlay->Stop();
}
void MyMusicComponent::PauseMusic() {
  if (asToPlay) asToPlay->Pause();
}
void MyMusicComponent::UnPauseMusic() {
  if (asToPlay) asToPlay->UnPause();
}
