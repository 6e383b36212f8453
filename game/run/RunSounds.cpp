#include "game/run/RunSounds.h"

#include "game/foundation/GameManager.h"

#if __has_include("game/foundation/MyAudioManager.h")
#include "game/foundation/MyAudioManager.h"

void PlayRunSound(const SoundSO* sound) {
  if (!sound || !GameManager::instance) return;
  if (auto* audio = dynamic_cast<MyAudioManager*>(GameManager::instance->myAudioManager.get()))
    audio->PlaySound(*sound);
}
#else
// The sound player is not part of this build yet: the track plays silently.
void PlayRunSound(const SoundSO*) {}
#endif
