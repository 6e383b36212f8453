#pragma once
// The menu's one-shot sounds, made from the clip recipes in data/audio and played through the
// game's sound player.

#include <string>

struct SoundSO;

/// Returns the sound of a clip recipe ("click", "coin", "error", "whoosh", ...), made once;
/// `pitch` fixed, or drawn between 0.85 and 1.15 when `randomPitch`.
const SoundSO* MenuSound(const std::string& clip, float pitch = 1, bool randomPitch = false);
