#include "game/foundation/MyMusicComponent.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

void MyMusicComponent::OnWake() {
  tweensToken_ = engine::Engine::Current().onTweens.AddListener([this] { StepFades(); });
  if (!asToPlay) return;
  asToPlay->Stop();
  volumeDefault = asToPlay->volume;
  auto_playOnAwake = asToPlay->playOnAwake;
  if (auto_playOnAwake) FadeInMusic();
}

void MyMusicComponent::OnDisable() {
  StopRoutine("DelayedFade");
}

void MyMusicComponent::OnDestroy() {
  if (engine::Engine::Exists()) engine::Engine::Current().onTweens.RemoveListener(tweensToken_);
  fades_.clear();
}

void MyMusicComponent::StartFade(float to, float duration, bool stopAtEnd) {
  if (!asToPlay) return;
  fades_.push_back({asToPlay->volume, to, duration, 0, stopAtEnd});
}

void MyMusicComponent::StepFades() {
  if (!asToPlay || fades_.empty()) return;
  const float dt = engine::Time::deltaTime();
  std::vector<Fade> finished;
  for (auto& f : fades_) {
    f.elapsed += dt;
    const float t = f.duration > 0 ? std::min(f.elapsed / f.duration, 1.0f) : 1.0f;
    asToPlay->volume = f.from + (f.to - f.from) * t;
    if (t >= 1) finished.push_back(f);
  }
  std::erase_if(fades_, [](const Fade& f) { return f.duration <= 0 || f.elapsed >= f.duration; });
  for (const auto& f : finished)
    if (f.stopAtEnd) asToPlay->Stop();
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
