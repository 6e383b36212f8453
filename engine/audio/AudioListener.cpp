/*
 * Joins the listener to the audio service on enable, takes it off on disable or destruction, and
 * passes the global pause on to that service.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioListener::~AudioListener() {
  // Live() is null once the service is gone; its destructor clears registered_ on listeners still
  // listed.
  if (registered_)
    if (AudioSystem* system = AudioSystem::Live()) system->Unregister(*this);
}

void AudioListener::SetPause(bool paused) {
  Engine::Current().Service<AudioSystem>().SetPause(paused);
}

bool AudioListener::pause() {
  return Engine::Current().Service<AudioSystem>().paused();
}

void AudioListener::OnEnable() {
  Engine::Current().Service<AudioSystem>().Register(*this);
}

void AudioListener::OnDisable() {
  if (AudioSystem* system = AudioSystem::Live()) system->Unregister(*this);
}

}  // namespace engine
