/*
 * Forwards a track sound to the game manager's audio player, provided that player is a
 * MyAudioManager.
 */
#include "game/run/RunSounds.h"

#include "game/foundation/GameManager.h"
#include "game/foundation/MyAudioManager.h"

void PlayRunSound(const SoundSO* sound) {
  if (!sound || !GameManager::instance) return;
  if (auto* audio = dynamic_cast<MyAudioManager*>(GameManager::instance->myAudioManager.get()))
    audio->PlaySound(*sound);
}
