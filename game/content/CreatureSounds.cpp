/*
 * Builds the shared sounds that creature animations play and hands the dinosaur ones to an event
 * relay. Each accessor keeps its sound in a function-local static, so the recipe is loaded on the
 * first call and later calls return the same object. Relays therefore point at one common asset
 * that they do not own, and a change to it reaches each of them.
 */
#include "game/content/CreatureSounds.h"

#include "engine/audio/AudioClip.h"
#include "game/foundation/SoundSO.h"
#include "game/world/SceneryCreatures.h"

namespace creature_sounds {
namespace {

SoundSO Make(const char* recipe, float volume, engine::Vec2 pitch) {
  SoundSO s;
  if (auto clip = engine::AudioClip::Load(recipe)) s.Clip = {clip};
  s.Volume = volume;
  s.RandomizePitch = true;
  s.RandomPitch = pitch;
  return s;
}

}  // namespace

SoundSO* RunnerStep() {
  static SoundSO s = Make("footstep", 0.25f, {0.9f, 1.15f});
  return &s;
}
SoundSO* DinoStep() {
  static SoundSO s = Make("dino_step", 0.45f, {0.85f, 1.1f});
  return &s;
}
SoundSO* DinoSnort() {
  static SoundSO s = Make("dino_snort", 0.3f, {0.8f, 1.2f});
  return &s;
}
SoundSO* DinoRoar() {
  static SoundSO s = Make("dino_roar", 0.8f, {0.9f, 1.1f});
  return &s;
}
SoundSO* DinoBite() {
  static SoundSO s = Make("dino_bite", 0.6f, {0.9f, 1.1f});
  return &s;
}

// Has to repeat the strings the accessors above pass to Make; a recipe left out here is not
// covered by the start-up check.
const std::vector<std::string>& Recipes() {
  static const std::vector<std::string> names = {"footstep", "dino_step", "dino_snort", "dino_roar",
                                                 "dino_bite"};
  return names;
}

void GiveVoice(MyDinosAnimationEvents& relay, Voice voice) {
  relay.soundIdle = DinoSnort();
  relay.soundRoar = DinoRoar();
  relay.soundAttack = DinoBite();
  // With Voice::Calls the relay's step sound is left as it was, not cleared.
  if (voice == Voice::CallsAndSteps) relay.soundStep = DinoStep();
}

}  // namespace creature_sounds
