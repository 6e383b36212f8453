/*
 * Static front for the audio service's mixer values, plus the conversions between decibels and
 * linear gain.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
  return Engine::Current().Service<AudioSystem>().SetParameter(name, decibels);
}

bool AudioMixer::GetFloat(const std::string& name, float& out) {
  return Engine::Current().Service<AudioSystem>().GetParameter(name, out);
}

float AudioMixer::GroupGain(AudioGroup group) {
  return Engine::Current().Service<AudioSystem>().GroupGain(group);
}

float AudioMixer::DecibelsToGain(float decibels) {
  if (!(decibels > kSilentDecibels)) return 0.0f;  // NaN counts as silence too
  // -20 dB gives 0.1 and 20 dB gives 10.
  return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
  // Zero, negative and NaN gains stop here, before log10 sees them.
  if (!(gain > 0.0f)) return kSilentDecibels;
  // A gain of 0.00001 works out at -100 dB and is raised to -80.
  return std::max(kSilentDecibels, 20.0f * std::log10(gain));
}

}  // namespace engine
