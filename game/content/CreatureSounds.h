#pragma once
// The sounds that the creatures' animations play through their event relays: a runner's
// footfall, and a dinosaur's footfall, snort, roar and bite. Each is one shared sound asset (the
// relays write the place of the last play into it), made from its recipe in data/audio on first
// use; a missing recipe leaves the sound without clips, so it plays nothing.

#include <string>
#include <vector>

struct SoundSO;
class MyDinosAnimationEvents;

namespace creature_sounds {

SoundSO* RunnerStep();
SoundSO* DinoStep();
SoundSO* DinoSnort();
SoundSO* DinoRoar();
SoundSO* DinoBite();

/// The recipes these sounds are made from (the start-up data check asks for each).
const std::vector<std::string>& Recipes();

/// What a dinosaur's relay voices: footfalls are for the big ones close to the camera.
enum class Voice { Calls, CallsAndSteps };
/// Gives a dinosaur's relay its snort, roar and bite, and its footfalls when asked.
void GiveVoice(MyDinosAnimationEvents& relay, Voice voice);

}  // namespace creature_sounds
