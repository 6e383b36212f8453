/*
 * Keeps the playback state of one source and asks the audio service to bring its backend voice in
 * line after a change. Progress through the clip is not handled here: AudioSystem::Update moves
 * time_ and stops a source that reaches its end.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

AudioSource::~AudioSource() {
  if (registered_)
    if (AudioSystem* system = AudioSystem::Live()) system->Unregister(*this);
}

void AudioSource::OnEnable() {
  Engine::Current().Service<AudioSystem>().Register(*this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  // The state is cleared even when no service is live. Unregister closes the voice, so no Sync is
  // needed.
  state_ = State::Stopped;
  time_ = 0;
  playing_.reset();
  if (AudioSystem* system = AudioSystem::Live()) system->Unregister(*this);
}

void AudioSource::Play() {
  // A sibling's OnWake may play this source before its own OnEnable has run.
  if (!registered_ && enabled() && gameObject().activeInHierarchy())
    Engine::Current().Service<AudioSystem>().Register(*this);
  if (!registered_) {
    LogWarning("Audio: {} cannot play while switched off", gameObject().name());
    return;
  }
  if (!clip) {
    LogWarning("Audio: {} has no clip to play", gameObject().name());
    return;
  }
  // Later changes to clip do not touch the running play, and the shared pointer keeps the samples
  // alive.
  playing_ = clip;
  state_ = State::Playing;
  time_ = 0;
  // Update skips a source whose playFrame_ is the current frame, so time_ stays 0 until the next
  // one.
  playFrame_ = Time::frameCount();
  if (AudioSystem* system = AudioSystem::Live()) system->Sync(*this, true);
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  if (AudioSystem* system = AudioSystem::Live(); system && registered_) system->Sync(*this, false);
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  if (AudioSystem* system = AudioSystem::Live(); system && registered_) system->Sync(*this, false);
}

void AudioSource::Stop() {
  if (!registered_) return;
  state_ = State::Stopped;
  time_ = 0;
  if (AudioSystem* system = AudioSystem::Live(); system && registered_) system->Sync(*this, false);
}

}  // namespace engine
