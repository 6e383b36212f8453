#pragma once
// Plays a one-shot sound of the track through the game's sound player.

struct SoundSO;

/// Plays the sound through the game manager's MyAudioManager; nothing when either is missing.
void PlayRunSound(const SoundSO* sound);
