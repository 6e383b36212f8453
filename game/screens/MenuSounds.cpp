/*
 * Builds each menu sound on first request and keeps it, so the returned pointer can be held.
 */
#include "game/screens/MenuSounds.h"

#include <map>
#include <memory>
#include <tuple>

#include "engine/audio/AudioClip.h"
#include "game/foundation/SoundSO.h"

const SoundSO* MenuSound(const std::string& clip, float pitch, bool randomPitch) {
  static std::map<std::tuple<std::string, float, bool>, std::unique_ptr<SoundSO>> sounds;
  auto& slot = sounds[{clip, pitch, randomPitch}];
  if (!slot) {
    slot = std::make_unique<SoundSO>();
    // A clip that fails to load leaves an empty sound, which is kept too.
    if (auto c = engine::AudioClip::Load(clip)) slot->Clip.push_back(c);
    slot->Pitch = pitch;
    slot->RandomizePitch = randomPitch;
  }
  return slot.get();
}
